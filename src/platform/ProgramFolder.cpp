#include "ProgramFolder.h"

#include <QCoreApplication>

namespace tpconf {

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder::path() {
    if (!overridePath().isEmpty()) {
        return overridePath();
    }
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setOverride(const QString& folder) {
    overridePath() = folder;
}

} // namespace tpconf
