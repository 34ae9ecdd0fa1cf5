#pragma once

#include "RecoverySlot.h"

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace tpconf {

// The recovery files of every TPConf window of this user, in one private folder. Each
// running window holds the lock of its own slot; a slot whose lock is free belongs to a
// window that is gone (the lock itself tells: its process no longer runs, never how old
// it is).
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return folder_; }

    // Makes the folder (owner-only) and takes a new slot for this window, locked until the
    // store goes. False with the reason.
    bool claim(QString* reason);
    // This window's slot; null before claim() succeeded.
    const RecoverySlot& own() const { return own_; }

    // A slot with hosts whose window is gone, locked for whoever holds this.
    struct Stale {
        RecoverySlot slot;
        std::unique_ptr<QLockFile> lock;
        Stale();
        Stale(Stale&&) noexcept;
        Stale& operator=(Stale&&) noexcept;
        ~Stale();
    };
    // Oldest first, so they are offered in the order they were left.
    std::vector<Stale> stale() const;

private:
    QString folder_;
    RecoverySlot own_;
    std::unique_ptr<QLockFile> ownLock_;
};

} // namespace tpconf
