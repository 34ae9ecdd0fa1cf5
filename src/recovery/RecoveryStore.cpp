#include "RecoveryStore.h"

#include "PrivateFolder.h"

#include <QCoreApplication>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace tpconf {

namespace {

const QString kPrefix = QStringLiteral("recovery-");
const QString kHosts = QStringLiteral(".TPD");
const QString kLock = QStringLiteral(".lock");

std::unique_ptr<QLockFile> LockOf(const RecoverySlot& slot) {
    auto lock = std::make_unique<QLockFile>(slot.lockPath());
    // Stale only when its process is gone: a window may run for weeks.
    lock->setStaleLockTime(0);
    return lock;
}

// Whether the window of this slot is gone, told by taking its lock. It is let go at once
// (which takes the lock file away).
bool WindowGone(const RecoverySlot& slot) {
    const std::unique_ptr<QLockFile> lock = LockOf(slot);
    if (!lock->tryLock(0)) {
        return false;
    }
    lock->unlock();
    return true;
}

} // namespace

RecoveryStore::RecoveryStore(QString folder) : folder_(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    // Unlocking takes the lock file away; the recovery files stay unless the window took
    // them away itself.
    ownLock_.reset();
}

RecoverySlot RecoveryStore::slot(const QString& id) const {
    return private_ ? RecoverySlot(private_, id) : RecoverySlot();
}

bool RecoveryStore::claim(QString* reason) {
    auto folder = std::make_shared<PrivateFolder>();
    if (!folder->open(folder_, reason)) {
        return false;
    }
    private_ = std::move(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString id =
            kPrefix + QStringLiteral("%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        RecoverySlot candidate(private_, id);
        if (private_->exists(candidate.lockName()) || candidate.hasHosts() ||
            private_->exists(candidate.headerName())) {
            continue;
        }
        auto lock = LockOf(candidate);
        if (!lock->tryLock(0)) {
            continue;
        }
        own_ = candidate;
        ownLock_ = std::move(lock);
        return true;
    }
    if (reason) {
        *reason = QStringLiteral("復元ファイルの名前を決められませんでした");
    }
    return false;
}

std::vector<RecoveryStore::Stale> RecoveryStore::stale(QStringList* skipped) const {
    std::vector<Stale> result;
    if (!private_) {
        return result;
    }
    // What each slot has: its hosts (regular or not), its lock (regular or not).
    struct Seen {
        const PrivateFolder::Entry* hosts = nullptr;
        const PrivateFolder::Entry* lock = nullptr;
        bool planted = false; // a link or a special file at one of its names
    };
    const std::vector<PrivateFolder::Entry> entries = private_->entries();
    QHash<QString, Seen> byId;
    for (const PrivateFolder::Entry& entry : entries) {
        if (!entry.name.startsWith(kPrefix)) {
            continue;
        }
        const bool hosts = entry.name.endsWith(kHosts);
        const bool lock = entry.name.endsWith(kLock);
        if (!hosts && !lock) {
            continue;
        }
        const QString id = entry.name.chopped(hosts ? kHosts.size() : kLock.size());
        if (id == own_.id()) {
            continue;
        }
        if (!entry.isRegular()) {
            // Never followed, nor probed: a lock file is read by path, and a pipe planted
            // as one would stop the start for good.
            if (skipped) {
                skipped->append(entry.name);
            }
            byId[id].planted = true;
            continue;
        }
        Seen& seen = byId[id];
        (hosts ? seen.hosts : seen.lock) = &entry;
    }
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        const Seen& seen = it.value();
        if (seen.planted || (!seen.hosts && !seen.lock)) {
            continue; // left alone: nothing of it is followed, probed or taken away
        }
        const RecoverySlot slot(private_, it.key());
        if (!seen.hosts) {
            // A window that left nothing unsaved: its lock goes once it is known to be free,
            // with a header or a cut-short write it may have left.
            if (private_->exists(slot.hostsName())) {
                continue; // its hosts came meanwhile
            }
            if (WindowGone(slot)) {
                slot.remove();
            }
            continue;
        }
        // Probed without taking it: taking writes and syncs a lock file, a second per
        // slot at a start with a thousand of them. take() checks again with the lock.
        if (seen.lock && private_->lockHeld(slot.lockName())) {
            continue; // its window still runs
        }
        Stale stale;
        stale.slot = slot;
        stale.header = slot.readHeader();
        stale.changed = seen.hosts->modified;
        result.push_back(std::move(stale));
    }
    std::sort(result.begin(), result.end(), [](const Stale& a, const Stale& b) {
        return a.changed != b.changed ? a.changed < b.changed : a.slot.id() < b.slot.id();
    });
    if (skipped) {
        skipped->sort();
    }
    return result;
}

QStringList RecoveryStore::skipped() const {
    QStringList names;
    if (!private_) {
        return names;
    }
    for (const PrivateFolder::Entry& entry : private_->entries()) {
        // As stale() skips them: the hosts and locks of other windows. A link at this
        // window's own files is said when a write is refused.
        if (entry.name.startsWith(kPrefix) && !entry.isRegular() &&
            (entry.name.endsWith(kHosts) || entry.name.endsWith(kLock)) &&
            !entry.name.startsWith(own_.id() + QLatin1Char('.'))) {
            names.append(entry.name);
        }
    }
    names.sort();
    return names;
}

QString RecoveryStore::skippedMessage(const QString& folder, const QStringList& names) {
    constexpr int kShown = 10;
    QString text = folder + QStringLiteral("の次のものは通常のファイルではないため、使いません。");
    for (const QString& name : names.mid(0, kShown)) {
        text += QLatin1Char('\n') + name;
    }
    if (names.size() > kShown) {
        text += QStringLiteral("\nほか %1 件").arg(names.size() - kShown);
    }
    return text;
}

std::unique_ptr<QLockFile> RecoveryStore::take(const RecoverySlot& slot) const {
    if (slot.isNull() || slot.id() == own_.id()) {
        return nullptr;
    }
    using systemfile::Kind;
    const Kind lockKind = private_->kindOf(slot.lockName());
    if (lockKind != Kind::Missing && lockKind != Kind::Regular) {
        return nullptr;
    }
    std::unique_ptr<QLockFile> lock = LockOf(slot);
    if (!lock->tryLock(0)) {
        return nullptr; // another window took it meanwhile
    }
    // Taken away, or replaced by something else, meanwhile.
    if (private_->kindOf(slot.hostsName()) != Kind::Regular) {
        return nullptr;
    }
    return lock;
}

} // namespace tpconf
