#pragma once

#include "RecoveryHeader.h"
#include "RecoverySlot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLockFile;

namespace tpconf {

class PrivateFolder;

// The recovery files of every TPConf window of this user, in one private folder, opened
// once (see PrivateFolder). Each running window holds the lock of its own slot, and only
// that one; a slot whose lock is free belongs to a window that is gone (the lock itself
// tells: its process no longer runs, never how old it is).
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return folder_; }

    // Opens the folder (made owner-only when missing; not used when it is a link or not
    // the user's alone) and takes a new slot for this window, locked until the store goes.
    // False with the reason.
    bool claim(QString* reason);
    // This window's slot; null before claim() succeeded.
    const RecoverySlot& own() const { return own_; }
    // The slot of that name in this store's folder; null before claim() succeeded.
    RecoverySlot slot(const QString& id) const;

    // A slot with hosts whose window is gone, as it was when the folder was looked at.
    // Nothing is held for it: take() it when the user picks it.
    struct Stale {
        RecoverySlot slot;
        RecoveryHeader header; // its host count, its file
        QDateTime changed;     // the hosts' last write (UTC)
    };
    // Oldest first, so they are offered in the order they were left. Each lock is probed
    // and let go at once, so no file stays open however many windows left something. On
    // the way the locks of gone windows that left nothing unsaved are taken away. What is
    // not a regular file (a planted link, a pipe) is skipped, never followed; its name goes
    // into `skipped`.
    std::vector<Stale> stale(QStringList* skipped = nullptr) const;

    // The names of other windows' hosts and locks that are no regular file (planted links,
    // pipes, folders), which stale() skips; and how the window says so.
    QStringList skipped() const;
    static QString skippedMessage(const QString& folder, const QStringList& names);

    // Locks a stale slot for whoever holds the lock returned, once it is checked that it
    // is still stale (no window took it meanwhile) and still has its hosts; null else.
    std::unique_ptr<QLockFile> take(const RecoverySlot& slot) const;

private:
    QString folder_;
    std::shared_ptr<PrivateFolder> private_;
    RecoverySlot own_;
    std::unique_ptr<QLockFile> ownLock_;
};

} // namespace tpconf
