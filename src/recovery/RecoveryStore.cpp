#include "RecoveryStore.h"

#include "SystemFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace tpconf {

namespace {

const QString kPrefix = QStringLiteral("recovery-");

std::unique_ptr<QLockFile> LockOf(const RecoverySlot& slot) {
    auto lock = std::make_unique<QLockFile>(slot.lockPath());
    // Stale only when its process is gone: a window may run for weeks.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryStore::Stale::Stale() = default;
RecoveryStore::Stale::Stale(Stale&&) noexcept = default;
RecoveryStore::Stale& RecoveryStore::Stale::operator=(Stale&&) noexcept = default;
RecoveryStore::Stale::~Stale() = default;

RecoveryStore::RecoveryStore(QString folder) : folder_(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    // Unlocking takes the lock file away; the recovery files stay unless the window took
    // them away itself.
    ownLock_.reset();
}

bool RecoveryStore::claim(QString* reason) {
    if (!systemfile::CreatePrivateFolder(folder_, reason)) {
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString id =
            kPrefix + QStringLiteral("%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        RecoverySlot slot(folder_, id);
        if (QFileInfo::exists(slot.lockPath()) || slot.hasHosts()) {
            continue;
        }
        auto lock = LockOf(slot);
        if (!lock->tryLock(0)) {
            continue;
        }
        own_ = slot;
        ownLock_ = std::move(lock);
        return true;
    }
    if (reason) {
        *reason = QStringLiteral("復元ファイルの名前を決められませんでした");
    }
    return false;
}

std::vector<RecoveryStore::Stale> RecoveryStore::stale() const {
    QDir dir(folder_);
    QFileInfoList found = dir.entryInfoList({kPrefix + QStringLiteral("*.TPD")}, QDir::Files,
                                            QDir::Time | QDir::Reversed);
    std::vector<Stale> result;
    for (const QFileInfo& info : found) {
        const QString id = info.completeBaseName();
        if (id == own_.id()) {
            continue;
        }
        Stale stale;
        stale.slot = RecoverySlot(folder_, id);
        stale.lock = LockOf(stale.slot);
        if (stale.lock->tryLock(0)) {
            result.push_back(std::move(stale));
        }
    }
    return result;
}

} // namespace tpconf
