#pragma once

#include <curl/curl.h>

namespace tpconf {

// libcurl, started the first time a server is asked. Only the check of hosts against
// their servers talks to one, so the program does not carry the library and the TLS,
// Kerberos and LDAP libraries it brings with it (some megabytes of memory) in every run.
// Where libcurl is a shared library it is loaded then; where it is linked in, it is only
// started.
class LibCurl {
public:
    // The started library, or nullptr when it cannot be loaded or started. Loaded once,
    // by whichever thread asks first.
    static const LibCurl* get();

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;

private:
    LibCurl() = default;
    // Fills the functions in and starts the library (curl_global_init).
    bool load();
};

} // namespace tpconf
