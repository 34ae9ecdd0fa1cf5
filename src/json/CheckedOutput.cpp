#include "CheckedOutput.h"

#include "StandardStreams.h"

#include <cerrno>

namespace tpconf {

bool CheckedOutput::write(const char* data, std::size_t size) {
    if (failed()) {
        return false;
    }
    errno = 0;
    if (!StandardStreams::write(stream_, data, size)) {
        keepError();
        return false;
    }
    return true;
}

bool CheckedOutput::flush() {
    if (failed()) {
        return false;
    }
    errno = 0;
    if (std::fflush(stream_) != 0) {
        keepError();
        return false;
    }
    return true;
}

void CheckedOutput::keepError() {
    // A stream error without errno (it should not happen) is still a failure.
    errno_ = errno != 0 ? errno : EIO;
}

} // namespace tpconf
