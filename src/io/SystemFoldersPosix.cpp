#include "SystemFolders.h"

#include <QStandardPaths>

namespace tpconf::systemfolders {

QString InstalledProgramFolder() {
    // Where `cmake --install`, and so the Debian package, puts the programs.
    return QStringLiteral(TPCONF_INSTALL_BINDIR);
}

QString UserSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

} // namespace tpconf::systemfolders
