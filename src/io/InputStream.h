#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace tpconf {

// A file or standard input read as a stream of bytes, in binary on every system: a pipe
// or a terminal is read as it arrives. For input that is parsed as it comes in, where
// RegularFile would refuse anything but a regular file.
class InputStream {
public:
    InputStream() = default;
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // Opens the file at `path`, or takes standard input when `path` is empty. False with
    // errorString() when it cannot be opened.
    bool open(const QString& path);
    // Up to `max` bytes; 0 at the end, or -1 with errorString() when a read failed.
    long long read(char* into, std::size_t max);
    QString errorString() const { return error_; }

private:
    std::intptr_t handle_ = -1;
    bool owned_ = false;
    QString error_;
};

} // namespace tpconf
