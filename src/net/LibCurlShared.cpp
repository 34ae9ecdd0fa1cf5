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

} // namespace

bool LibCurl::load() {
    // The soname the build's link would have chosen: libcurl.so.4 has kept its interface
    // since 2006, and the options used here are checked by the versions the build asks for.
    static QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) {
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
