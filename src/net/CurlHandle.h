#pragma once

#include "LibCurl.h"

#include <utility>

namespace tpconf {

// One libcurl handle with the call that frees it, so that no path out of a session (an
// early return, an exception from an allocation) leaves a handle or its connection behind.
// The library's functions come through LibCurl, which may have loaded it at run time.
template <typename Handle, typename Cleanup, Cleanup LibCurl::*cleanup> class CurlHandle {
public:
    CurlHandle() = default;
    CurlHandle(const LibCurl* curl, Handle* handle) : curl_(curl), handle_(handle) {}
    ~CurlHandle() { reset(); }

    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
    CurlHandle(CurlHandle&& other) noexcept
        : curl_(other.curl_), handle_(std::exchange(other.handle_, nullptr)) {}
    CurlHandle& operator=(CurlHandle&& other) noexcept {
        if (this != &other) {
            reset();
            curl_ = other.curl_;
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }

    Handle* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    void reset() {
        if (handle_) {
            (curl_->*cleanup)(handle_);
            handle_ = nullptr;
        }
    }

private:
    const LibCurl* curl_ = nullptr;
    Handle* handle_ = nullptr;
};

using CurlEasy = CurlHandle<CURL, decltype(LibCurl::easyCleanup), &LibCurl::easyCleanup>;
using CurlMulti = CurlHandle<CURLM, decltype(LibCurl::multiCleanup), &LibCurl::multiCleanup>;

} // namespace tpconf
