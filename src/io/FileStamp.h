#pragma once

#include <QByteArray>
#include <QString>

namespace tpconf {

// What a file was at one moment: whether it was there, its size, its modification time
// and a hash of its bytes. Taken when a file is opened or saved, it tells later whether
// someone else has changed the file since. A file touched but written with the same bytes
// has not changed: the hash decides, the time only spares reading it again.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    // Milliseconds since the epoch, as the file system keeps them.
    long long modified = 0;
    // SHA-256 of the bytes; empty when the file could not be read.
    QByteArray hash;

    // The file as it is now; `exists` false when there is no regular file at the path.
    static FileStamp of(const QString& path);

    enum class Comparison {
        Same,    // the same bytes (touched or not)
        Changed, // other bytes, or it can no longer be read
        Gone,    // nothing is there any more
    };
    // How the file at `path` stands against what it was. Reads the file only when its
    // size is the same and its time is not.
    Comparison compare(const QString& path) const;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified &&
               hash == other.hash;
    }
};

} // namespace tpconf
