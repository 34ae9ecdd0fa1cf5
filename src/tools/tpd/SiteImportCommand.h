#pragma once

#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd import-sites SOURCE -o FILE.TPD [--format filezilla|winscp|ffftp]
//                  [--master-password-file FILE] [--append]
//
// Reads another FTP client's site list and writes its sites as hosts. Every site left
// out gets a line on standard error with its reason, and a last line gives the counts.
// Exit codes as for every tpd command: 0 written; 1 the source is no site list of that
// format, is damaged or encrypted, no site can be imported, or the hosts would be more
// than a host data file holds (the output is then untouched); 2 a usage error or a file
// that cannot be read or written.
class SiteImportCommand {
public:
    // Everything it says goes to standard error: standard output stays free for scripts.
    explicit SiteImportCommand(std::FILE* err) : err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    int usageError(const QString& what);
    void say(const QString& line);

    std::FILE* err_;
};

} // namespace tpconf
