// libcurl linked into the program (the Windows build's own), started on first use.
#include "LibCurl.h"

// CURLOPT_PROTOCOLS_STR, which keeps every request to plain FTP, came with 7.85.
static_assert(LIBCURL_VERSION_NUM >= 0x075500, "libcurl 7.85 or later is needed");

namespace tpconf {

bool LibCurl::load() {
    easyInit = &curl_easy_init;
    easyCleanup = &curl_easy_cleanup;
    easyReset = &curl_easy_reset;
    easySetopt = &curl_easy_setopt;
    easyGetinfo = &curl_easy_getinfo;
    multiInit = &curl_multi_init;
    multiCleanup = &curl_multi_cleanup;
    multiAddHandle = &curl_multi_add_handle;
    multiRemoveHandle = &curl_multi_remove_handle;
    multiPerform = &curl_multi_perform;
    multiInfoRead = &curl_multi_info_read;
    multiPoll = &curl_multi_poll;
    multiWakeup = &curl_multi_wakeup;
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace tpconf
