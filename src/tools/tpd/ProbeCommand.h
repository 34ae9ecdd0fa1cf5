#pragma once

#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd probe FILE.TPD [--host N|--all] [--timeout S] [--port P]
//
// Checks hosts against their FTP servers as the program's Tools menu does: one line per
// host (the login and the initial directory) and per target file, in the program's words,
// as each host is done, then a line with the counts. All hosts unless --host names one
// (counted from 1). --timeout bounds every wait on the server, the connection included;
// the port is the download tool's 21 unless --port gives another.
// Exit codes: 0 every host logs in and every target file is there; 1 something is missing
// or a login fails; 2 a usage error, a host data file that cannot be read, or a local error.
class ProbeCommand {
public:
    ProbeCommand(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    std::FILE* out_;
    std::FILE* err_;
};

} // namespace tpconf
