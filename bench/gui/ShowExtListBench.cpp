// Showing a host's extension list against a bare Qt table view filled with the same texts.
// Compare BM_ShowExtList255 with BM_PlainFill255 (short names the desktop partly knows;
// goal within 1.5x), and BM_ShowExtList255Long with BM_PlainFill255Long (95-byte names,
// the longest a record holds, for which every type name is the fallback; goal within
// 0.25x: the list reads only the rows it paints).
//
// Each refill shows the other of two lists whose rows all differ, as a switch between
// two hosts does, so that no refill finds a cell already showing its text.
#include "AppFixture.h"
#include "Cp932.h"
#include "FileTypeName.h"
#include "FixedText.h"
#include "PlainTables.h"
#include "Platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 255;

// 255 extension settings: the 21 defaults, then made-up ones, some the desktop knows.
std::unique_ptr<tpconf::HostRecord> hostWith255Exts() {
    auto host = tpconf::NewHostRecord();
    const char* known[] = {"pdf", "xml", "css", "js", "svg", "tar", "gz", "c", "h", "cpp"};
    for (int i = host->Exts.count(); i < kRows; ++i) {
        auto entry = std::make_unique<tpconf::ExtEntry>();
        *entry = tpconf::ExtEntry{};
        const std::string name = i % 2 ? std::string(known[i % 10]) : "x" + std::to_string(i);
        tpconf::StoreText(entry->ExtName, name);
        entry->Binary = static_cast<std::uint8_t>(i % 2);
        entry->ConvOff = 1;
        host->Exts.append(std::move(entry));
    }
    return host;
}

// 255 extension settings whose names fill the field: 95 bytes each, all different, every
// other one in double-byte kana (CP932 0x83 0x41 is "ア"), so the fallback's 15-byte cut
// meets both kinds. Each `variant` gives other names.
std::unique_ptr<tpconf::HostRecord> hostWith255LongExts(int variant = 0) {
    auto host = std::make_unique<tpconf::HostRecord>();
    for (int i = 0; i < kRows; ++i) {
        auto entry = std::make_unique<tpconf::ExtEntry>();
        *entry = tpconf::ExtEntry{};
        std::string name = std::to_string(variant * 1000 + i);
        if (i % 2) {
            while (name.size() + 2 <= 95) {
                name += "\x83";
                name += static_cast<char>(0x41 + (name.size() / 2) % 40);
            }
        }
        name.resize(95, static_cast<char>('a' + i % 26));
        tpconf::StoreText(entry->ExtName, name);
        entry->Binary = static_cast<std::uint8_t>(i % 2);
        entry->ConvOff = static_cast<std::uint8_t>(i % 3 == 0);
        host->Exts.append(std::move(entry));
    }
    return host;
}

// The host with its extension settings one row further down, the last one first: every
// row shows another setting than before.
std::unique_ptr<tpconf::HostRecord> rotated(const tpconf::HostRecord& host) {
    auto other = std::make_unique<tpconf::HostRecord>();
    const int count = host.Exts.count();
    for (int i = 0; i < count; ++i) {
        other->Exts.append(std::make_unique<tpconf::ExtEntry>(host.Exts[(i + count - 1) % count]));
    }
    return other;
}

void refillExtList(benchmark::State& state, const tpconf::HostRecord& first,
                   const tpconf::HostRecord& second) {
    AppFixture app;
    // The real desktop's type names, as the program shows them.
    tpconf::Platform::setInstance(nullptr);
    const tpconf::HostRecord* hosts[] = {&first, &second};
    int next = 0;
    for (auto _ : state) {
        app.main->ShowExtList(hosts[next]->Exts, 0);
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations() * first.Exts.count());
}

// The four columns the extension list shows for the host, worked out beforehand.
QStringList textsOf(const tpconf::HostRecord& host) {
    QStringList texts;
    for (int i = 0; i < host.Exts.count(); ++i) {
        const tpconf::ExtEntry& e = host.Exts[i];
        const QString ext = tpconf::Cp932::fromField(e.ExtName);
        texts << ext << tpconf::FileTypeName::of(ext) << (e.Binary ? "BINARY" : "ASCII")
              << (e.ConvOff ? "OFF" : "ON");
    }
    return texts;
}

// The same texts put into a bare table view like the extension list: what any refill of
// such a view costs.
void plainFill(benchmark::State& state, const tpconf::HostRecord& first,
               const tpconf::HostRecord& second) {
    tpconf::Platform::setInstance(nullptr);
    const QStringList texts[] = {textsOf(first), textsOf(second)};
    PlainTables view({kExtListShape});
    int next = 0;
    for (auto _ : state) {
        view.fill(0, texts[next]);
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations() * first.Exts.count());
}

void BM_ShowExtList255(benchmark::State& state) {
    const auto host = hostWith255Exts();
    refillExtList(state, *host, *rotated(*host));
}
BENCHMARK(BM_ShowExtList255)->Unit(benchmark::kMicrosecond);

void BM_PlainFill255(benchmark::State& state) {
    const auto host = hostWith255Exts();
    plainFill(state, *host, *rotated(*host));
}
BENCHMARK(BM_PlainFill255)->Unit(benchmark::kMicrosecond);

void BM_ShowExtList255Long(benchmark::State& state) {
    refillExtList(state, *hostWith255LongExts(0), *hostWith255LongExts(1));
}
BENCHMARK(BM_ShowExtList255Long)->Unit(benchmark::kMicrosecond);

void BM_PlainFill255Long(benchmark::State& state) {
    plainFill(state, *hostWith255LongExts(0), *hostWith255LongExts(1));
}
BENCHMARK(BM_PlainFill255Long)->Unit(benchmark::kMicrosecond);

} // namespace
