#pragma once

#include <QString>

namespace tpconf {

// One site of a site list as the import shows it: where it sits, what it would become,
// and whether it can be imported.
struct SiteCandidate {
    enum class State {
        Importable, // becomes a host
        Duplicate,  // could become a host, but one with its host, user and folder is there
        LeftOut     // cannot become a host; `reason` says why
    };

    QString path; // its folders and name, joined by "/"
    QString name;
    QString host;
    QString user;
    State state = State::LeftOut;
    QString reason; // empty when importable

    // Duplicates can still be chosen; sites left out cannot.
    bool canImport() const { return state != State::LeftOut; }
    // "取り込み可", or the reason.
    QString stateText() const {
        return state == State::Importable ? QStringLiteral("取り込み可") : reason;
    }
};

} // namespace tpconf
