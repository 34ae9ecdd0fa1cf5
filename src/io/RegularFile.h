#pragma once

#include "SystemFile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tpconf {

// The program's data files on disk. Only regular files are read or replaced: a named pipe
// would hang the program for good, and replacing a device or a socket with a file would
// break whatever uses it; on Windows the same holds for CON, NUL, COM1 and the like. A
// symbolic link is followed, so a file kept in a linked folder is read and replaced there.
// Every failure carries the system's own reason.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the file for reading. Opening never waits, so a named pipe or a device is
    // refused like anything else that is not a regular file. False with errorString().
    bool open(const QString& path);
    // Reads until `max` bytes are in or the file ends; the count read, or -1 on a read
    // error (errorString() says why).
    long long read(char* into, std::size_t max);
    // The file's size when it was opened.
    long long size() const { return size_; }
    QString errorString() const { return error_; }
    // After a failed open(): the path leads to something that is no regular file.
    bool isSpecialFile() const { return special_; }

    enum class NewFileMode {
        OwnerOnly, // 0600: the file holds secrets
        Usual,     // 0666 less the umask
    };
    // Replaces the file at `path` with `size` bytes, or creates it. The new bytes go to a
    // new file beside it, and the old file is replaced in one step only once the new one
    // is written, synced and closed without an error; the new one takes the old one's
    // permissions exactly. A file that Windows marks read-only is refused. False, with the
    // reason in `reason` and the old file as it was, on any failure.
    static bool replace(const QString& path, const char* data, std::size_t size,
                        NewFileMode newFileMode, QString* reason);
    // The same with the bytes handed over in pieces: `produce` passes each piece, in
    // order, to the writer it is given, and stops once the writer returns false (a write
    // failed). So a large file is written without a whole copy of it in memory.
    using Writer = std::function<bool(const char* data, std::size_t size)>;
    static bool replace(const QString& path, const std::function<void(const Writer&)>& produce,
                        NewFileMode newFileMode, QString* reason);

    // Whether two paths lead to one file, through links of any kind.
    static bool sameFile(const QString& a, const QString& b);

    // How something that is no regular file is named in a refusal.
    static QString notRegular(systemfile::Kind kind);

private:
    std::intptr_t handle_ = -1;
    long long size_ = 0;
    bool special_ = false;
    QString error_;
};

} // namespace tpconf
