#pragma once

#include "LayoutSettings.h"

#include <QString>

namespace tpconf {

// The 32-byte layout settings file "TPConf.ini". It lives in the program folder, as long
// as that folder can be written to; a program installed by a package or an installer
// keeps it in the user's own folder instead (~/.config/TPConf/TPConf on Linux,
// %APPDATA%\TPConf on Windows). There a file in the program folder still serves as the
// starting layout until the user's own exists.
class LayoutSettingsFile {
public:
    static constexpr const char* kFileName = "TPConf.ini";

    explicit LayoutSettingsFile(QString programFolder);

    // The folder a package or an installer put the programs in (/usr/bin for the Debian
    // package, the folder the Windows installer recorded); empty when there is none. It
    // belongs to the package manager or the installer: a program started from there keeps
    // the file in the user's folder even for an administrator, who could write beside it.
    static QString systemProgramFolder();
    // The user's own folder for the file.
    static QString userFolder();

    // Where the file is read from and where it is written to.
    QString readPath() const;
    QString writePath() const;

    // Fills the values the file covers (up to 32 bytes; a shorter file fills fewer).
    // False, with `settings` untouched, when there is no file to read. `error` is set only
    // when a file is there but is no regular file: such a file is left aside, never read.
    bool read(LayoutSettings& settings, QString* error = nullptr) const;
    // Replaces the file with exactly 32 bytes, atomically. False, with the reason in
    // `error`, when it could not.
    bool write(const LayoutSettings& settings, QString* error = nullptr) const;

private:
    bool programFolderWritable() const;
    QString programFolderFile() const;
    static QString configFolderFile();

    QString programFolder_;
};

} // namespace tpconf
