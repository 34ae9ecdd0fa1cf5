#pragma once

#include "CheckedOutput.h"

#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd diff OLD.TPD NEW.TPD [--json] [--reveal-passwords]
//
// Compares two host data files by their hosts, not their bytes, one line per change in
// the words of the host dialog (or JSON for scripts). Exit codes: 0 the same hosts,
// 1 different hosts, 2 trouble: a usage error, or a file missing or damaged (said as
// `tpd check` says it).
class DiffCommand {
public:
    enum ExitCode { Same = 0, Different = 1, Trouble = 2 };

    DiffCommand(CheckedOutput& out, std::FILE* err) : out_(out), err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    CheckedOutput& out_;
    std::FILE* err_;
};

} // namespace tpconf
