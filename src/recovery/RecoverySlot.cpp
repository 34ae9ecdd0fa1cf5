#include "RecoverySlot.h"

#include "RegularFile.h"
#include "SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tpconf {

namespace {

// A header is a few hundred bytes; anything much larger is no header of ours.
constexpr qint64 kHeaderLimit = 64 * 1024;

} // namespace

RecoverySlot::RecoverySlot(QString folder, QString id)
    : folder_(std::move(folder)), id_(std::move(id)) {}

QString RecoverySlot::hostsPath() const {
    return folder_ + QLatin1Char('/') + id_ + QStringLiteral(".TPD");
}

QString RecoverySlot::headerPath() const {
    return folder_ + QLatin1Char('/') + id_ + QStringLiteral(".json");
}

QString RecoverySlot::lockPath() const {
    return folder_ + QLatin1Char('/') + id_ + QStringLiteral(".lock");
}

bool RecoverySlot::write(const RecoveryHeader& header, const char* image, std::size_t size,
                         QString* reason, const std::function<void()>& midWrite) const {
    const auto produce = [&](const RegularFile::Writer& put) {
        const std::size_t half = size / 2;
        if (!put(image, half)) {
            return;
        }
        if (midWrite) {
            midWrite();
        }
        put(image + half, size - half);
    };
    if (!RegularFile::replace(hostsPath(), produce, RegularFile::NewFileMode::OwnerOnly, reason)) {
        return false;
    }
    // The header after the hosts: a header describes the file the hosts belong to, which
    // changes only with a save or an open, and those take the recovery files away.
    const QByteArray text = header.toJson();
    return RegularFile::replace(headerPath(), text.constData(),
                                static_cast<std::size_t>(text.size()),
                                RegularFile::NewFileMode::OwnerOnly, reason);
}

RecoveryHeader RecoverySlot::readHeader() const {
    RecoveryHeader header;
    header.fileName.clear();
    RegularFile file;
    if (!file.open(headerPath()) || file.size() > kHeaderLimit) {
        return header;
    }
    QByteArray text(static_cast<qsizetype>(file.size()), '\0');
    if (file.read(text.data(), static_cast<std::size_t>(text.size())) != text.size()) {
        return header;
    }
    RecoveryHeader::fromJson(text, &header);
    return header;
}

bool RecoverySlot::hasHosts() const {
    return QFileInfo::exists(hostsPath());
}

void RecoverySlot::remove() const {
    // A write cut short leaves its unfinished file beside the one it would have replaced.
    const QStringList leftovers = QDir(folder_).entryList(
        {id_ + QStringLiteral(".TPD.*.tmp"), id_ + QStringLiteral(".json.*.tmp")},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers) {
        systemfile::Remove(folder_ + QLatin1Char('/') + name);
    }
    systemfile::Remove(hostsPath());
    systemfile::Remove(headerPath());
}

} // namespace tpconf
