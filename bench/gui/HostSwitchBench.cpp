// A click on a host of the largest file in the main window, until the window is painted
// again, against filling two bare table views with the same texts and painting them.
// Compare BM_HostSwitch255 with BM_PlainRefill255x2. Goal: within 0.25x: the lists read
// only the rows they paint.
#include "Cp932.h"
#include "FileTypeName.h"
#include "LargestWindow.h"
#include "PlainTables.h"
#include "Platform.h"
#include "ReportListView.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// The texts the two lists show for a host: its target files, then its extension settings
// four columns to a row.
struct HostTexts {
    QStringList files;
    QStringList exts;
};

HostTexts textsOf(const tpconf::HostRecord& host) {
    HostTexts texts;
    for (int i = 0; i < host.Files.count(); ++i) {
        texts.files << tpconf::Cp932::fromField(host.Files[i].FileName);
    }
    for (int i = 0; i < host.Exts.count(); ++i) {
        const tpconf::ExtEntry& e = host.Exts[i];
        const QString ext = tpconf::Cp932::fromField(e.ExtName);
        texts.exts << ext << tpconf::FileTypeName::of(ext) << (e.Binary ? "BINARY" : "ASCII")
                   << (e.ConvOff ? "OFF" : "ON");
    }
    return texts;
}

void BM_HostSwitch255(benchmark::State& state) {
    LargestWindow window;
    if (!window.openFor(state)) {
        return;
    }
    AppFixture& app = window.app;
    auto* hosts = app.control<ReportListView>("ListViewHost");
    const QPoint rows[] = {hosts->visualRect(hosts->model()->index(0, 0)).center(),
                           hosts->visualRect(hosts->model()->index(1, 0)).center()};
    QApplication::processEvents();
    int next = 1;
    for (auto _ : state) {
        QTest::mouseClick(hosts->viewport(), Qt::LeftButton, {}, rows[next]);
        QApplication::processEvents();
        if (app.main->document().lastHostIndex() != next) {
            state.SkipWithError("the click did not show the host");
            break;
        }
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations() * 2 * tpconf::kMaxListItems);
}
BENCHMARK(BM_HostSwitch255)->Unit(benchmark::kMicrosecond);

// The same texts of the two hosts, worked out beforehand, put into two bare table views
// where the main window has its target-file and extension lists, then painted.
void BM_PlainRefill255x2(benchmark::State& state) {
    tpconf::Platform::setInstance(nullptr);
    const tpconf::HostList& hosts = LargestWindow::hosts();
    const HostTexts texts[] = {textsOf(hosts[0]), textsOf(hosts[1])};
    PlainTables tables({kFileListShape, kExtListShape});
    int next = 1;
    for (auto _ : state) {
        tables.fill(0, texts[next].files);
        tables.fill(1, texts[next].exts);
        tables.repaint();
        next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations() * 2 * tpconf::kMaxListItems);
}
BENCHMARK(BM_PlainRefill255x2)->Unit(benchmark::kMicrosecond);

} // namespace
