#pragma once

#include "HostRecord.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace tpconf {

// The commands of tpd, the command-line companion for scripts, backups and checking host
// data files without the program. Exit codes: 0 done, 1 a damaged host data file or
// refused JSON, 2 a usage error or a file that cannot be read or written.
class TpdCommands {
public:
    enum ExitCode { Ok = 0, Refused = 1, Failed = 2 };

    TpdCommands(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    // `args` without the program name.
    int run(const QStringList& args);

    static QString usage();

private:
    int check(const QStringList& args);
    int exportJson(const QStringList& args);
    int importJson(const QStringList& args);
    int salvage(const QStringList& args); // TpdSalvage.cpp

    // Ok, or the exit code after saying why the file could not be read.
    int load(const QString& path, HostList& hosts);
    int usageError(const QString& what);
    void print(std::FILE* stream, const QString& line);

    std::FILE* out_;
    std::FILE* err_;
};

} // namespace tpconf
