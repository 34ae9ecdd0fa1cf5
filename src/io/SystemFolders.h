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

// The user's own folder for what the program keeps between runs and nobody else may read
// (recovery files hold passwords): $XDG_STATE_HOME/TPConf, else ~/.local/state/TPConf on
// Linux, %LOCALAPPDATA%\TPConf on Windows. Only named here; CreatePrivateFolder makes it.
QString UserStateFolder();

// Whether the system takes two paths that differ only in case for one file: Windows does,
// Linux does not. Whatever is keyed by a path folds its case first where it does.
bool PathsIgnoreCase();

} // namespace tpconf::systemfolders
