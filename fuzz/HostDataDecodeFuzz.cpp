// libFuzzer target for the host data readers. Any input must either be refused or give
// hosts that write back and read again to the same image, never a crash or a read past
// the end; the check without records must agree with decoding, and salvage must keep
// only hosts that can be written (all of them, when the image is sound).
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
    const char* bytes = reinterpret_cast<const char*>(data);
    HostList hosts;
    HostDataError error;
    const bool decoded = HostDataCodec::decode(bytes, size, hosts, &error);

    // The check without records refuses exactly what decoding refuses, in the same words.
    HostDataCounts counts;
    HostDataError checkError;
    Require(HostDataCodec::validate(bytes, size, &counts, &checkError) == decoded,
            "the check and decoding disagree");
    Require(checkError.offset == error.offset && checkError.message() == error.message(),
            "the check names other damage than decoding");

    // Salvage keeps only whole hosts, and all of them when the image is sound.
    HostList salvaged;
    const SalvageReport report = HostDataCodec::salvage(bytes, size, salvaged);
    Require(report.recovered == salvaged.count(), "salvage miscounts its hosts");
    Require(report.recovered + static_cast<int>(report.leftOut.size()) <= report.hostCount,
            "salvage reports more hosts than the file has");
    Require(report.stopOffset + report.unreadBytes == size, "salvage's unread bytes do not add up");
    const ScrambleKey key; // key byte 0 never clashes with a password
    std::string salvagedImage;
    Require(HostDataCodec::encode(salvaged, key, &salvagedImage, &error),
            "salvaged hosts cannot be written");

    if (!decoded) {
        Require(hosts.count() == 0, "a refused image left hosts behind");
        Require(error.offset <= size, "the error names an offset past the end");
        Require(!error.message().empty(), "a refusal without a message");
        Require(report.leftOutCount() > 0 || report.hostCount == 0,
                "salvage finds nothing wrong with a refused image");
        return 0;
    }
    Require(counts.hosts == hosts.count(), "the check counts other hosts");
    // Whatever was read can be written.
    std::string first;
    Require(HostDataCodec::encode(hosts, key, &first, &error), "read hosts cannot be written");
    Require(first.size() <= size, "the written image is larger than the one read");
    Require(first == salvagedImage, "salvage of a sound image lost or changed hosts");

    HostList again;
    Require(HostDataCodec::decode(first, again, &error), "a written image cannot be read");
    std::string second;
    Require(HostDataCodec::encode(again, key, &second, &error), "read hosts cannot be written");
    Require(first == second, "writing, reading and writing again changed the image");
    return 0;
}
