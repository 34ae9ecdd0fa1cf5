#pragma once

#include "CheckedOutput.h"
#include "HostRecord.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd show FILE.TPD [--reveal-passwords]
//
// The hosts as stable, line-oriented text, for git's textconv: hosts numbered, one field
// per line, and every line naming its host, so that a hunk of `git diff` reads on its
// own. The text depends on the hosts only, never on the scramble key, and a password
// shows as a mask unless revealing is asked for. Exit codes as `tpd export`.
class ShowCommand {
public:
    ShowCommand(CheckedOutput& out, std::FILE* err) : out_(out), err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

    // The text of the hosts.
    static QString text(const HostList& hosts, bool revealPasswords);

private:
    CheckedOutput& out_;
    std::FILE* err_;
};

} // namespace tpconf
