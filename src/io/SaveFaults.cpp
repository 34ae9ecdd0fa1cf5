/*
 * Keeps one process-wide fault, an atomic step and a mutex-guarded path text, which hits() matches
 * against each save, taking the lock only when the step agrees.
 */
#include "SaveFaults.h"

#include "SystemFile.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace tpconf {

namespace {

std::atomic<SaveFaults::Step> armedStep{SaveFaults::Step::None};
QMutex pathMutex;
QString armedPath;

} // namespace

void SaveFaults::arm(Step step, const QString& pathPart) {
    {
        const QMutexLocker lock(&pathMutex);
        armedPath = pathPart;
    }
    // Stored after the path, so a thread that sees the new step also finds its text.
    armedStep.store(step);
}

void SaveFaults::disarm() {
    armedStep.store(Step::None);
}

bool SaveFaults::hits(Step step, const QString& path) {
    if (step == Step::None || armedStep.load() != step) {
        return false;
    }
    const QMutexLocker lock(&pathMutex);
    // Every string contains the empty one, so without this check an empty text would fail all
    // saves.
    return !armedPath.isEmpty() && path.contains(armedPath);
}

QString SaveFaults::reason(Step step) {
    switch (step) {
    case Step::Write:
        return systemfile::DiskFullReason();
    case Step::Flush:
    case Step::Close:
        return systemfile::IoErrorReason();
    case Step::Replace:
        return systemfile::AccessDeniedReason();
    case Step::None:
        break;
    }
    return QString();
}

} // namespace tpconf
