#pragma once

#include <cstddef>
#include <cstdio>

namespace tpconf {

// A stream that tpd's results go to, with every write checked. A full disk or a closed
// pipe must not pass for a complete export, so the first failure is kept with the
// system's reason, and later writes are dropped.
class CheckedOutput {
public:
    explicit CheckedOutput(std::FILE* stream) : stream_(stream) {}

    bool write(const char* data, std::size_t size);
    // Pushes everything written out of the stream's buffer. False if any write failed.
    bool flush();

    bool failed() const { return errno_ != 0; }
    // The system's reason for the first failure.
    int error() const { return errno_; }

private:
    void keepError();

    std::FILE* stream_;
    int errno_ = 0;
};

} // namespace tpconf
