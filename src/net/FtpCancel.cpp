#include "FtpCancel.h"

#include "LibCurl.h"

namespace tpconf {

void FtpCancel::cancel() {
    cancelled_.store(true);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) {
        // Safe from any thread: the session's wait returns and sees the flag. A session
        // attaches only once libcurl has started.
        LibCurl::get()->multiWakeup(static_cast<CURLM*>(multi_));
    }
}

void FtpCancel::attach(void* multi) {
    const std::lock_guard<std::mutex> lock(mutex_);
    multi_ = multi;
}

void FtpCancel::detach(void* multi) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (multi_ == multi) {
        multi_ = nullptr;
    }
}

} // namespace tpconf
