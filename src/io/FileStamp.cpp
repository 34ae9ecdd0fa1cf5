#include "FileStamp.h"

#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

#include <vector>

namespace tpconf {

namespace {

// Size and time, without reading the bytes.
FileStamp Outline(const QString& path) {
    FileStamp stamp;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    return stamp;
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
    FileStamp stamp = Outline(path);
    if (stamp.exists) {
        stamp.hash = HashOf(path);
    }
    return stamp;
}

FileStamp::Comparison FileStamp::compare(const QString& path) const {
    const FileStamp now = Outline(path);
    if (!now.exists) {
        return Comparison::Gone;
    }
    if (now.size != size) {
        return Comparison::Changed;
    }
    if (now.modified == modified && !hash.isEmpty()) {
        return Comparison::Same;
    }
    const QByteArray nowHash = HashOf(path);
    return !nowHash.isEmpty() && nowHash == hash ? Comparison::Same : Comparison::Changed;
}

} // namespace tpconf
