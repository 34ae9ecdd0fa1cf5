// Refilling the extension list against a bare Qt item view filled with the same text.
// Run with QT_QPA_PLATFORM=offscreen; compare BM_ShowExtList255 with BM_PlainFill255.
#include "AppFixture.h"
#include "Cp932.h"
#include "FixedText.h"
#include "Platform.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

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

void BM_ShowExtList255(benchmark::State& state) {
    AppFixture app;
    // The real desktop's type names, as the program shows them.
    tpconf::Platform::setInstance(nullptr);
    auto host = hostWith255Exts();
    for (auto _ : state) {
        app.main->ShowExtList(host->Exts, 0);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ShowExtList255)->Unit(benchmark::kMicrosecond);

// The same four columns of text, precomputed, put into a bare table view of the same
// size: what any refill of such a view costs.
void BM_PlainFill255(benchmark::State& state) {
    auto host = hostWith255Exts();
    QStringList texts;
    for (int i = 0; i < kRows; ++i) {
        const tpconf::ExtEntry& e = host->Exts[i];
        const QString ext = tpconf::Cp932::decode(tpconf::FieldText(e.ExtName));
        texts << ext << "." + ext + " ﾌｧｲﾙ" << (e.Binary ? "BINARY" : "ASCII")
              << (e.ConvOff ? "OFF" : "ON");
    }
    QTableWidget view;
    view.setColumnCount(4);
    view.setGeometry(8, 240, 249, 121);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    for (auto _ : state) {
        view.clearContents();
        view.setRowCount(0);
        view.setRowCount(kRows);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < 4; ++c) {
                view.setItem(r, c, new QTableWidgetItem(texts[r * 4 + c]));
            }
        }
        view.setCurrentCell(0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainFill255)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
