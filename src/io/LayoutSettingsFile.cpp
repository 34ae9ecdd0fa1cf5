/*
 * Finds, reads and writes one small settings file that can live in two places.
 * programFolderWritable() decides between them, and readPath() and writePath() both ask it afresh
 * on each call, so the choice follows the state of the disk. read() and write() go through these
 * two paths and leave the meaning of the bytes to LayoutSettings.
 */
#include "LayoutSettingsFile.h"

#include "RegularFile.h"
#include "SystemFolders.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace tpconf {

LayoutSettingsFile::LayoutSettingsFile(QString programFolder)
    : programFolder_(std::move(programFolder)) {}

QString LayoutSettingsFile::programFolderFile() const {
    return QDir(programFolder_).filePath(QString::fromLatin1(kFileName));
}

QString LayoutSettingsFile::userFolder() {
    return systemfolders::UserSettingsFolder();
}

QString LayoutSettingsFile::configFolderFile() {
    return QDir(userFolder()).filePath(QString::fromLatin1(LayoutSettingsFile::kFileName));
}

QString LayoutSettingsFile::systemProgramFolder() {
    return systemfolders::InstalledProgramFolder();
}

bool LayoutSettingsFile::programFolderWritable() const {
    const QFileInfo folder(programFolder_);
    if (!folder.isDir() || !folder.isWritable()) {
        return false;
    }
    const QString installed = systemProgramFolder();
    const QString system =
        installed.isEmpty() ? QString() : QFileInfo(installed).canonicalFilePath();
    // Canonical paths are compared, so a program folder reached through a symbolic link is still
    // recognised as the installed one. An empty result, for no installed folder or one that does
    // not exist, rules nothing out.
    return system.isEmpty() || folder.canonicalFilePath() != system;
}

QString LayoutSettingsFile::readPath() const {
    // This can differ from writePath(): until the user's own file exists, the program folder's
    // copy is read while writes already go to the user's folder. The first successful write there
    // switches reading over.
    if (programFolderWritable() || !QFileInfo::exists(configFolderFile())) {
        return programFolderFile();
    }
    return configFolderFile();
}

QString LayoutSettingsFile::writePath() const {
    return programFolderWritable() ? programFolderFile() : configFolderFile();
}

bool LayoutSettingsFile::read(LayoutSettings& settings, QString* error) const {
    RegularFile file;
    if (!file.open(readPath())) {
        // A missing or unreadable file simply means the designed layout; a pipe or a
        // device of that name is left aside with a word, so that it is not a mystery.
        if (error && file.isSpecialFile()) {
            *error = QStringLiteral("%1 を読み込めません: %2")
                         .arg(QString::fromLatin1(kFileName), file.errorString());
        }
        return false;
    }
    std::array<char, LayoutSettings::kFileSize> bytes{};
    const long long got = file.read(bytes.data(), bytes.size());
    if (got < 0) {
        return false;
    }
    // Only the bytes really read are passed on, so a short file does not bring in the zeros behind
    // them.
    settings.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    static_cast<std::size_t>(got));
    return true;
}

bool LayoutSettingsFile::write(const LayoutSettings& settings, QString* error) const {
    const QString path = writePath();
    // The user's folder may not exist yet when the first save comes.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto bytes = settings.encode();
    QString reason;
    if (!RegularFile::replace(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                              RegularFile::NewFileMode::Usual, &reason)) {
        if (error) {
            *error = QStringLiteral("%1 に保存できません: %2")
                         .arg(QString::fromLatin1(kFileName), reason);
        }
        return false;
    }
    return true;
}

} // namespace tpconf
