#pragma once

#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd merge BASE.TPD OURS.TPD THEIRS.TPD -o OUT.TPD
//
// A three-way merge by host and field, as git's merge driver (`tpd merge %O %A %B -o %A`).
// OUT is written like every save, under a new key; for each conflict it keeps ours, and
// the conflict is named on standard error by host and field. Exit codes: 0 merged
// cleanly, 1 merged with conflicts, 2 trouble (a usage error, a file that cannot be read
// or is damaged, OUT that cannot be written), OUT then untouched.
class MergeCommand {
public:
    enum ExitCode { Clean = 0, Conflicts = 1, Trouble = 2 };

    explicit MergeCommand(std::FILE* err) : err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    std::FILE* err_;
};

} // namespace tpconf
