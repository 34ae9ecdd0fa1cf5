#include "LibCurl.h"

namespace tpconf {

const LibCurl* LibCurl::get() {
    // A function-local static is set once even when threads race for it. libcurl is left
    // running until the process ends, when its sessions are all gone.
    static const LibCurl* const started = [] {
        static LibCurl curl;
        return curl.load() ? &curl : nullptr;
    }();
    return started;
}

} // namespace tpconf
