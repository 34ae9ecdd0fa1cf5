#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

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
    // In the system's own form: new hosts take it as their local folder, which the
    // download tool reads as a Windows path.
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void ProgramFolder::setOverride(const QString& folder) {
    overridePath() = folder;
}

} // namespace tpconf
