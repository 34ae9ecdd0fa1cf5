#include "FtpCancel.h"

#include <curl/curl.h>

namespace tpconf {

void FtpCancel::cancel() {
    cancelled_.store(true);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) {
        // Safe from any thread: the session's wait returns and sees the flag.
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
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
