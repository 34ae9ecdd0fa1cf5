#pragma once

#include "CheckedOutput.h"
#include "HostRecord.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace tpconf {

// The commands of tpd, the command-line companion for scripts, backups and checking host
// data files without the program. Exit codes: 0 done, 1 a damaged host data file or
// refused JSON, 2 a usage error or a file or stream that cannot be read or written.
class TpdCommands {
public:
    enum ExitCode { Ok = 0, Refused = 1, Failed = 2 };

    TpdCommands(std::FILE* out, std::FILE* err) : out_(out), outFile_(out), err_(err) {}

    // `args` without the program name. Whatever the command, a result that could not be
    // written out in full is a failure.
    int run(const QStringList& args);

    static QString usage();
    // Says what was wrong, then the usage, on `err`; the exit code of a usage error.
    static int usageError(std::FILE* err, const QString& what);

private:
    int dispatch(const QStringList& args);
    int check(const QStringList& args);
    int exportJson(const QStringList& args);
    int importJson(const QStringList& args);
    int salvage(const QStringList& args); // TpdSalvage.cpp

    // Ok, or the exit code after saying why the file could not be read.
    int load(const QString& path, HostList& hosts);
    int usageError(const QString& what);
    // Results go to `out_`, messages to `err_`.
    void print(CheckedOutput& stream, const QString& line);
    void print(std::FILE* stream, const QString& line);

    CheckedOutput out_;
    // The same stream, for a command that writes its results as it goes (probe).
    std::FILE* outFile_;
    std::FILE* err_;
};

} // namespace tpconf
