#include "RecoverySlot.h"

#include "PrivateFolder.h"

#include <utility>

namespace tpconf {

namespace {

// A header is a few hundred bytes; anything much larger is no header of ours.
constexpr qint64 kHeaderLimit = 64 * 1024;

} // namespace

RecoverySlot::RecoverySlot(std::shared_ptr<const PrivateFolder> folder, QString id)
    : folder_(std::move(folder)), id_(std::move(id)) {}

QString RecoverySlot::hostsPath() const {
    return folder_ ? folder_->filePath(hostsName()) : QString();
}

QString RecoverySlot::headerPath() const {
    return folder_ ? folder_->filePath(headerName()) : QString();
}

QString RecoverySlot::lockPath() const {
    return folder_ ? folder_->filePath(lockName()) : QString();
}

bool RecoverySlot::write(const RecoveryHeader& header, const char* image, std::size_t size,
                         QString* reason, const std::function<void()>& midWrite) const {
    if (isNull()) {
        return false;
    }
    const auto produce = [&](const PrivateFolder::Writer& put) {
        const std::size_t half = size / 2;
        if (!put(image, half)) {
            return;
        }
        if (midWrite) {
            midWrite();
        }
        put(image + half, size - half);
    };
    if (!folder_->replace(hostsName(), produce, reason)) {
        return false;
    }
    // The header after the hosts: a header describes the file the hosts belong to, which
    // changes only with a save or an open, and those take the recovery files away.
    return folder_->replace(headerName(), header.toJson(), reason);
}

RecoveryHeader RecoverySlot::readHeader() const {
    RecoveryHeader header;
    header.fileName.clear();
    QByteArray text;
    if (!isNull() && folder_->read(headerName(), kHeaderLimit, &text, nullptr)) {
        RecoveryHeader::fromJson(text, &header);
    }
    return header;
}

bool RecoverySlot::hasHosts() const {
    return !isNull() && folder_->exists(hostsName());
}

void RecoverySlot::remove() const {
    if (isNull()) {
        return;
    }
    // A write cut short leaves its unfinished file beside the one it would have replaced.
    const QString hostsTemp = hostsName() + QLatin1Char('.');
    const QString headerTemp = headerName() + QLatin1Char('.');
    for (const PrivateFolder::Entry& entry : folder_->entries()) {
        if ((entry.name.startsWith(hostsTemp) || entry.name.startsWith(headerTemp)) &&
            entry.name.endsWith(QStringLiteral(".tmp"))) {
            folder_->remove(entry.name);
        }
    }
    folder_->remove(hostsName());
    folder_->remove(headerName());
}

} // namespace tpconf
