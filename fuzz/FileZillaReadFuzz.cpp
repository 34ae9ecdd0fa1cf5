// libFuzzer target for the FileZilla site-list reader and the import behind it.
#include "SiteListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tpconf::fuzz::CheckSiteList(data, size, tpconf::SiteListFormat::FileZilla);
    return 0;
}
