#include "FileStamp.h"

#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

#include <vector>

namespace tpconf {

namespace {

// What is at a path without reading the bytes.
struct Outline {
    // Nothing at all is there: no file and no link, not even one that leads nowhere.
    bool nothing = true;
    FileStamp stamp;
};

Outline Look(const QString& path) {
    Outline outline;
    const QFileInfo info(path);
    // QFileInfo tells of the link itself here, and of what it leads to below.
    if (info.isSymLink()) {
        outline.stamp.link = info.symLinkTarget();
        outline.nothing = false;
    }
    if (!info.exists()) {
        return outline;
    }
    outline.nothing = false;
    if (!info.isFile()) {
        return outline;
    }
    outline.stamp.exists = true;
    outline.stamp.size = info.size();
    outline.stamp.modified = info.lastModified().toMSecsSinceEpoch();
    return outline;
}

// Read through a small window, like every host data file, so a large file costs no copy.
QByteArray HashOf(const QString& path) {
    RegularFile file;
    if (!file.open(path)) {
        return QByteArray();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Small: it is read right after the hosts were, when memory is at its peak.
    std::vector<char> window(64 * 1024);
    for (;;) {
        const long long n = file.read(window.data(), window.size());
        if (n < 0) {
            return QByteArray();
        }
        if (n == 0) {
            break;
        }
        hash.addData(QByteArrayView(window.data(), static_cast<qsizetype>(n)));
    }
    return hash.result();
}

} // namespace

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp = Look(path).stamp;
    if (stamp.exists) {
        stamp.hash = HashOf(path);
    }
    return stamp;
}

FileStamp::Comparison FileStamp::compare(const QString& path) const {
    const Outline now = Look(path);
    if (now.nothing) {
        return Comparison::Gone;
    }
    if (now.stamp.link != link) {
        return Comparison::Changed;
    }
    if (!now.stamp.exists) {
        // The same link, its file deleted, is a file deleted; anything else that is no
        // regular file is not what was opened.
        return !link.isEmpty() && !QFileInfo::exists(path) ? Comparison::Gone : Comparison::Changed;
    }
    if (!exists || now.stamp.size != size) {
        return Comparison::Changed;
    }
    const QByteArray nowHash = HashOf(path);
    return !nowHash.isEmpty() && nowHash == hash ? Comparison::Same : Comparison::Changed;
}

} // namespace tpconf
