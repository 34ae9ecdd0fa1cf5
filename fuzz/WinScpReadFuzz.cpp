// libFuzzer target for the WinScp site-list reader and the import behind it.
#include "SiteListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tpconf::fuzz::CheckSiteList(data, size, tpconf::SiteListFormat::WinScp);
    return 0;
}
