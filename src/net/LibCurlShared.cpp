// libcurl as the system's shared library, loaded on first use.
#include "LibCurl.h"

#include <QLibrary>
#include <QString>

namespace tpconf {

namespace {

template <typename Function> bool Resolve(QLibrary& library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(library.resolve(name));
    return *function != nullptr;
}

// 7.85.0, as libcurl numbers its versions (0xXXYYZZ).
constexpr unsigned int kOldestVersion = 0x075500;

} // namespace

bool LibCurl::load() {
    // The soname the build's link would have chosen: libcurl.so.4 has kept its interface
    // since 2006.
    static QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) {
        return false;
    }
    // The soname says nothing of the minor version: one older than 7.85 lacks the option
    // that keeps every request to plain FTP, and is not used at all.
    decltype(&curl_version_info) versionInfo = nullptr;
    if (!Resolve(library, "curl_version_info", &versionInfo)) {
        return false;
    }
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (!version || version->version_num < kOldestVersion) {
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    const bool found = Resolve(library, "curl_global_init", &globalInit) &&
                       Resolve(library, "curl_easy_init", &easyInit) &&
                       Resolve(library, "curl_easy_cleanup", &easyCleanup) &&
                       Resolve(library, "curl_easy_reset", &easyReset) &&
                       Resolve(library, "curl_easy_setopt", &easySetopt) &&
                       Resolve(library, "curl_easy_getinfo", &easyGetinfo) &&
                       Resolve(library, "curl_multi_init", &multiInit) &&
                       Resolve(library, "curl_multi_cleanup", &multiCleanup) &&
                       Resolve(library, "curl_multi_add_handle", &multiAddHandle) &&
                       Resolve(library, "curl_multi_remove_handle", &multiRemoveHandle) &&
                       Resolve(library, "curl_multi_perform", &multiPerform) &&
                       Resolve(library, "curl_multi_info_read", &multiInfoRead) &&
                       Resolve(library, "curl_multi_poll", &multiPoll) &&
                       Resolve(library, "curl_multi_wakeup", &multiWakeup);
    return found && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace tpconf
