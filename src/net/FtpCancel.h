#pragma once

#include <atomic>
#include <mutex>

namespace tpconf {

// A cancel for the requests of the sessions that share it, given from any thread. The
// request waiting now wakes at once and ends as cancelled, and so does every later one.
class FtpCancel {
public:
    FtpCancel() = default;
    FtpCancel(const FtpCancel&) = delete;
    FtpCancel& operator=(const FtpCancel&) = delete;

    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

private:
    friend class FtpSession;
    // The session whose wait a cancel breaks; one at a time.
    void attach(void* multi);
    void detach(void* multi);

    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    void* multi_ = nullptr;
};

} // namespace tpconf
