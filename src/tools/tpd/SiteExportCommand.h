#pragma once

#include "CheckedOutput.h"

#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd export-sites FILE.TPD --format filezilla [--reveal-passwords]
//
// Writes the hosts of a host data file as a FileZilla sitemanager.xml to standard output.
// Passwords go in only with --reveal-passwords. A host that cannot be written exactly
// gets a line on standard error. Exit codes: 0 written, 1 a damaged host data file,
// 2 a usage error or a file that cannot be read.
class SiteExportCommand {
public:
    SiteExportCommand(CheckedOutput& out, std::FILE* err) : out_(out), err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    CheckedOutput& out_;
    std::FILE* err_;
};

} // namespace tpconf
