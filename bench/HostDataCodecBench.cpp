// Reading and writing the largest host data file the layout allows (255 hosts, each with
// 255 target files of 255-byte names and 255 extensions of 95-byte names, about 23 MB),
// against a plain copy of the same bytes in the same run. Goals: decoding within 3x,
// encoding within 2x and checking (what `tpd check` does, from the bytes in memory) within
// 1.5x of the copy.
#include "HostDataCodec.h"
#include "LargestHostData.h"

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstring>
#include <string>
#include <vector>

using namespace tpconf;

namespace {

#if defined(__GLIBC__)
// glibc gives freed memory back to the system whenever the top of the heap is free, so
// every decode after the first would fault 23 MB of fresh pages in again, and the copy
// baseline works in a buffer whose pages are already there. Keeping freed memory makes
// both measure the code rather than the kernel's page handling.
const int kKeepFreedMemory = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return 0;
}();
#endif

using tpconf::bench::LargestHosts;
using tpconf::bench::LargestImage;

void BM_MemcpyLargest(benchmark::State& state) {
    const std::string& image = LargestImage();
    std::vector<char> copy(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

void BM_DecodeLargest(benchmark::State& state) {
    const std::string& image = LargestImage();
    for (auto _ : state) {
        HostList hosts;
        if (!HostDataCodec::decode(image, hosts, nullptr)) {
            state.SkipWithError("the largest image did not decode");
            break;
        }
        benchmark::DoNotOptimize(hosts);
        state.PauseTiming(); // freeing the hosts is not part of reading them
        hosts.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

void BM_CheckLargest(benchmark::State& state) {
    const std::string& image = LargestImage();
    for (auto _ : state) {
        HostDataCounts counts;
        if (!HostDataCodec::validate(image.data(), image.size(), &counts, nullptr)) {
            state.SkipWithError("the largest image did not pass the check");
            break;
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}

void BM_EncodeLargest(benchmark::State& state) {
    const HostList& hosts = LargestHosts();
    // The whole image into one buffer of the bound's size; a save writes the same sections
    // through a smaller buffer, piece by piece.
    std::vector<char> out(HostDataCodec::encodedSizeBound(hosts));
    std::size_t size = 0;
    for (auto _ : state) {
        if (!HostDataCodec::encodeInto(hosts, tpconf::bench::LargestKey(), out.data(), &size,
                                       nullptr)) {
            state.SkipWithError("the largest collection was refused");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

} // namespace

BENCHMARK(BM_MemcpyLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLargest)->Unit(benchmark::kMillisecond);
