// The GUI thread's part of one recovery write of the largest host data file: drawing a
// key, encoding the hosts into the writer's image and the header beside them. The write
// and the sync run on the worker thread and are not measured. Goal: within 1.2x of
// BM_EncodeLargest, the codec's own encode of the same hosts, in the same run.
#include "KeyDrawer.h"
#include "LargestHostData.h"
#include "RecoveryHeader.h"
#include "RecoveryWriter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecoveryWrite(benchmark::State& state) {
    const tpconf::HostList& hosts = tpconf::bench::LargestHosts();
    tpconf::KeyDrawer keys;
    // Kept between writes as the writer keeps it: the pages of the image are the one
    // memory a recovery write adds, at most the size of the encoded file.
    tpconf::RecoveryWriter::Image image;
    tpconf::RecoveryHeader header;
    header.fileName = QStringLiteral("/home/user/largest.TPD");
    for (auto _ : state) {
        if (!tpconf::RecoveryWriter::encode(hosts, keys, &image)) {
            state.SkipWithError("the largest collection was refused");
            break;
        }
        header.hosts = hosts.count();
        QByteArray text = header.toJson();
        benchmark::DoNotOptimize(image.data.get());
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size));
    state.counters["image_bytes"] = static_cast<double>(image.size);
}

} // namespace

BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);
