#include "SystemFolders.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace tpconf::systemfolders {

namespace {

// The installer records where it put the program, per user or for all users.
QString RecordedInstallFolder(const char* root) {
    const QSettings key(QStringLiteral("%1\\Software\\TPConf").arg(QLatin1String(root)),
                        QSettings::NativeFormat);
    return key.value(QStringLiteral("InstallDir")).toString();
}

} // namespace

QString InstalledProgramFolder() {
    const QString user = RecordedInstallFolder("HKEY_CURRENT_USER");
    return user.isEmpty() ? RecordedInstallFolder("HKEY_LOCAL_MACHINE") : user;
}

QString UserSettingsFolder() {
    // %APPDATA%\TPConf: the roaming profile, which follows the user between machines.
    PWSTR roaming = nullptr;
    QString base;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming))) {
        base = QDir::fromNativeSeparators(QString::fromWCharArray(roaming));
    }
    ::CoTaskMemFree(roaming);
    if (base.isEmpty()) {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // Tests must not touch the user's own settings.
    if (QStandardPaths::isTestModeEnabled()) {
        base += QStringLiteral("/qttest");
    }
    return base + QStringLiteral("/TPConf");
}

QString UserStateFolder() {
    // Tests point XDG_STATE_HOME at a folder of their own, on Windows as on Linux; a user's
    // setting of it means nothing here.
    if (QStandardPaths::isTestModeEnabled()) {
        const QString test = qEnvironmentVariable("XDG_STATE_HOME");
        if (!test.isEmpty() && !QDir::isRelativePath(test)) {
            return QDir::fromNativeSeparators(test) + QStringLiteral("/TPConf");
        }
    }
    // %LOCALAPPDATA%\TPConf: this machine only, since it belongs to the windows running here.
    PWSTR local = nullptr;
    QString base;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
        base = QDir::fromNativeSeparators(QString::fromWCharArray(local));
    }
    ::CoTaskMemFree(local);
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/AppData/Local");
    }
    if (QStandardPaths::isTestModeEnabled()) {
        base += QStringLiteral("/qttest");
    }
    return base + QStringLiteral("/TPConf");
}

bool PathsIgnoreCase() {
    return true;
}

} // namespace tpconf::systemfolders
