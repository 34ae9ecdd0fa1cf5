/*
 * Reads bytes through one handle, which open() takes from standard input for an empty path and
 * from a newly opened file otherwise; owned_ tells them apart, so the destructor closes only the
 * latter.
 */
#include "InputStream.h"

#include "SystemFile.h"

namespace tpconf {

InputStream::~InputStream() {
    if (owned_) {
        systemfile::Close(handle_);
    }
}

bool InputStream::open(const QString& path) {
    if (path.isEmpty()) {
        handle_ = systemfile::StandardInput();
        owned_ = false;
        return true;
    }
    systemfile::Handle handle = systemfile::kNoHandle;
    if (!systemfile::OpenStream(path, &handle, &error_)) {
        return false;
    }
    handle_ = handle;
    owned_ = true;
    return true;
}

long long InputStream::read(char* into, std::size_t max) {
    return systemfile::ReadSome(handle_, into, max, &error_);
}

} // namespace tpconf
