#include "SystemFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace tpconf::systemfolders {

QString InstalledProgramFolder() {
    // Where `cmake --install`, and so the Debian package, puts the programs.
    return QStringLiteral(TPCONF_INSTALL_BINDIR);
}

QString UserSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString UserStateFolder() {
    // The XDG base directories: a relative XDG_STATE_HOME is to be ignored. Tests point it at
    // a folder of their own; in Qt's test mode nothing falls back on the user's real one.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + (QStandardPaths::isTestModeEnabled()
                                       ? QStringLiteral("/.qttest/state")
                                       : QStringLiteral("/.local/state"));
    }
    return base + QStringLiteral("/TPConf");
}

bool PathsIgnoreCase() {
    return false;
}

} // namespace tpconf::systemfolders
