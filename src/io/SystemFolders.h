#pragma once

#include <QString>

// Where the system keeps what belongs to an installed program. Each system's file
// answers: the Debian package's folders on Linux, the installer's on Windows.
namespace tpconf::systemfolders {

// The folder an installer or a package put the programs in; empty when there is none.
// It belongs to the package manager or the installer, so nothing is written there.
QString InstalledProgramFolder();

// The user's own folder for the program's settings (in Qt's test mode, a test folder).
QString UserSettingsFolder();

} // namespace tpconf::systemfolders
