#include "CurlLibrary.h"

#include <curl/curl.h>

namespace tpconf {

bool EnsureCurl() {
    // A function-local static is started once even when threads race for it. libcurl is
    // left running until the process ends, when its sessions are all gone.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return started;
}

} // namespace tpconf
