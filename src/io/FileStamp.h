#pragma once

#include <QByteArray>
#include <QString>

namespace tpconf {

// What a file was at one moment: whether it was there, its size, its modification time, a
// hash of its bytes and, where the path is a symbolic link, where the link led. Taken when
// a file is opened or saved, it tells later whether someone else has changed the file
// since. The bytes decide, never the size and the time, which any program can set back
// (`touch -r`): a file touched but written with the same bytes has not changed, and one
// with other bytes under its old size and time has.
struct FileStamp {
    // A regular file was at the path (through the link, where it is one).
    bool exists = false;
    long long size = 0;
    // Milliseconds since the epoch, as the file system keeps them.
    long long modified = 0;
    // SHA-256 of the bytes; empty when the file could not be read.
    QByteArray hash;
    // The absolute path a symbolic link at the path led to; empty when the path was no
    // link. A link made, removed or turned elsewhere leads a write to another file.
    QString link;

    // The file as it is now; `exists` false when there is no regular file at the path.
    static FileStamp of(const QString& path);

    enum class Comparison {
        Same,    // the same bytes at the same kind of path (touched or not)
        Changed, // other bytes, another kind of path or another link target, a file where
                 // there was none, or something that is no regular file or cannot be read
        Gone,    // nothing is there any more (or still nothing, where there was nothing)
    };
    // How the file at `path` stands against what it was. Reads the whole file whenever its
    // size is the same (a host data file is at most 23 MB).
    Comparison compare(const QString& path) const;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified &&
               hash == other.hash && link == other.link;
    }
};

} // namespace tpconf
