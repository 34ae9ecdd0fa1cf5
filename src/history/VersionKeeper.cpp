/*
 * Both public calls go through keep(), which hands the store the file and the clock's time and
 * emits only the first failure.
 */
#include "VersionKeeper.h"

#include "VersionStore.h"

#include <QDateTime>

namespace tpconf {

VersionKeeper::VersionKeeper(const QString& stateFolder, QObject* parent)
    : QObject(parent), store_(std::make_unique<VersionStore>(stateFolder)),
      clock_([] { return QDateTime::currentSecsSinceEpoch(); }) {}

// VersionStore is a complete type here, which unique_ptr needs to delete it.
VersionKeeper::~VersionKeeper() = default;

void VersionKeeper::keepBeforeOverwrite(const QString& file) {
    keep(file);
}

void VersionKeeper::keepWritten(const QString& file) {
    keep(file);
}

void VersionKeeper::keep(const QString& file) {
    QString reason;
    if (!store_->keepFile(file, file, clock_(), &reason) && !saidFailure_) {
        // Set before emitting, so a save made from a slot stays silent.
        saidFailure_ = true;
        emit failed(reason);
    }
}

} // namespace tpconf
