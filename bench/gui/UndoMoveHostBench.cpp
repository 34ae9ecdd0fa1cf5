// An undo of one move of a host in a list of 255: the document takes the host back, the
// lists follow and the window shows the host, up to the paint. Compare BM_UndoMoveHost255
// with BM_PlainFill255 (ShowExtListBench.cpp), what filling a table of 255 rows costs
// (nor does it paint). Goal: within 0.05x: an undo touches the rows it moves, and never
// fills a list. Painting what changed costs what it costs in any table; BM_HostSwitch255
// measures it.
#include "LargestWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_UndoMoveHost255(benchmark::State& state) {
    LargestWindow window;
    if (!window.openFor(state)) {
        return;
    }
    TfrmMain* main = window.app.main;
    // The first host dragged to the end of the list; the steps then take it back and forth.
    main->ShowHost(0);
    main->document().moveHost(0, tpconf::kMaxListItems - 1);
    QApplication::processEvents();
    bool undo = true;
    for (auto _ : state) {
        if (undo) {
            main->Undo1Click();
        } else {
            main->Redo1Click();
        }
        const int shown = undo ? 0 : tpconf::kMaxListItems - 1;
        if (main->document().lastHostIndex() != shown) {
            state.SkipWithError("the step did not show the host it moved");
            break;
        }
        undo = !undo;
    }
}
BENCHMARK(BM_UndoMoveHost255)->Unit(benchmark::kMicrosecond);

} // namespace
