// libFuzzer target for the host data decoder. Any input must either be refused or give
// hosts that write back and read again to the same image, never a crash or a read past
// the end.
#include "HostDataCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "host data fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tpconf;
    HostList hosts;
    HostDataError error;
    if (!HostDataCodec::decode(reinterpret_cast<const char*>(data), size, hosts, &error)) {
        Require(hosts.count() == 0, "a refused image left hosts behind");
        Require(error.offset <= size, "the error names an offset past the end");
        Require(!error.message().empty(), "a refusal without a message");
        return 0;
    }
    // Key byte 0 never clashes with a password, so whatever was read can be written.
    const ScrambleKey key;
    std::string first;
    Require(HostDataCodec::encode(hosts, key, &first, &error), "read hosts cannot be written");
    Require(first.size() <= size, "the written image is larger than the one read");

    HostList again;
    Require(HostDataCodec::decode(first, again, &error), "a written image cannot be read");
    std::string second;
    Require(HostDataCodec::encode(again, key, &second, &error), "read hosts cannot be written");
    Require(first == second, "writing, reading and writing again changed the image");
    return 0;
}
