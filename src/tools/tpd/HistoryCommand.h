#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace tpconf {

// tpd history FILE.TPD
//
// The versions TPConf kept of a host data file, newest first: one line each with the
// local time it was kept, its host count and the path of the version, which tpd check,
// export and diff read like any host data file. A version that cannot be read says so in
// place of its count. Exit codes: 0 listed (also when nothing was kept), 2 a usage error or
// a history that cannot be used.
class HistoryCommand {
public:
    // `stateFolder` is the user's private state folder that holds `history/`.
    HistoryCommand(QString stateFolder, std::FILE* out, std::FILE* err)
        : stateFolder_(std::move(stateFolder)), out_(out), err_(err) {}

    // `args` after the command name.
    int run(const QStringList& args);

private:
    QString stateFolder_;
    std::FILE* out_;
    std::FILE* err_;
};

} // namespace tpconf
