#include "VersionKeeper.h"

#include "VersionStore.h"

#include <QDateTime>
#include <QMetaObject>

namespace tpconf {

VersionKeeper::VersionKeeper(const QString& stateFolder, QObject* parent)
    : QObject(parent), store_(std::make_shared<VersionStore>(stateFolder)),
      clock_([] { return QDateTime::currentSecsSinceEpoch(); }) {
    // One at a time, in the order the saves came, so versions are kept as the file went.
    worker_.setMaxThreadCount(1);
    worker_.setExpiryTimeout(-1);
}

VersionKeeper::~VersionKeeper() {
    // A version handed over is kept before the window goes.
    worker_.waitForDone();
}

void VersionKeeper::keepBeforeOverwrite(const QString& file) {
    waitForDone();
    QString reason;
    if (!store_->keepFile(file, file, clock_(), &reason)) {
        if (!saidFailure_) {
            saidFailure_ = true;
            emit failed(reason);
        }
    }
}

void VersionKeeper::keepWritten(const QString& file) {
    keep(file);
}

void VersionKeeper::waitForDone() {
    worker_.waitForDone();
}

void VersionKeeper::keep(const QString& file) {
    const std::shared_ptr<VersionStore> store = store_;
    const long long keptAt = clock_();
    // The keeper waits for the worker before it goes, so it outlives every job; a report
    // still queued when it goes is dropped with it.
    worker_.start([this, store, file, keptAt] {
        QString reason;
        if (store->keepFile(file, file, keptAt, &reason)) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                if (!saidFailure_) {
                    saidFailure_ = true;
                    emit failed(reason);
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace tpconf
