#include "LayoutSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace tpconf {

LayoutSettingsFile::LayoutSettingsFile(QString programFolder)
    : programFolder_(std::move(programFolder)) {}

QString LayoutSettingsFile::programFolderFile() const {
    return QDir(programFolder_).filePath(QString::fromLatin1(kFileName));
}

QString LayoutSettingsFile::configFolderFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QString::fromLatin1(LayoutSettingsFile::kFileName));
}

QString LayoutSettingsFile::systemProgramFolder() {
    return QStringLiteral(TPCONF_INSTALL_BINDIR);
}

bool LayoutSettingsFile::programFolderWritable() const {
    const QFileInfo folder(programFolder_);
    if (!folder.isDir() || !folder.isWritable()) {
        return false;
    }
    const QString system = QFileInfo(systemProgramFolder()).canonicalFilePath();
    return system.isEmpty() || folder.canonicalFilePath() != system;
}

QString LayoutSettingsFile::readPath() const {
    if (programFolderWritable() || !QFileInfo::exists(configFolderFile())) {
        return programFolderFile();
    }
    return configFolderFile();
}

QString LayoutSettingsFile::writePath() const {
    return programFolderWritable() ? programFolderFile() : configFolderFile();
}

bool LayoutSettingsFile::read(LayoutSettings& settings) const {
    QFile file(readPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(LayoutSettings::kFileSize));
    settings.decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()));
    return true;
}

bool LayoutSettingsFile::write(const LayoutSettings& settings) const {
    const QString path = writePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto bytes = settings.encode();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace tpconf
