// One keystroke in the find box over 255 hosts: the text is "サーバー 25" and
// "サーバー 253" in turn, so each keystroke finds another host (25 of six, and 253) and
// shows it with its lists, up to the paint. Compare BM_FindHost255 with BM_PlainFill255
// (ShowExtListBench.cpp), what filling a table of 255 rows costs (nor does it paint).
// Goal: within 0.25x. Painting the host shown is BM_HostSwitch255's.
#include "HostFind.h"
#include "LargestWindow.h"
#include "TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_FindHost255(benchmark::State& state) {
    LargestWindow window;
    if (!window.openFor(state)) {
        return;
    }
    TfrmMain* main = window.app.main;
    main->Find1Click();
    QLineEdit* text = main->findBox()->FindText();
    TypeText(text, QStringLiteral("サーバー 25"));
    QApplication::processEvents();
    bool longer = true;
    for (auto _ : state) {
        if (longer) {
            QTest::keyClick(text, Qt::Key_3);
        } else {
            QTest::keyClick(text, Qt::Key_Backspace);
        }
        if (main->document().lastHostIndex() != (longer ? 253 : 25)) {
            state.SkipWithError("the keystroke did not show the host found");
            break;
        }
        longer = !longer;
    }
}
BENCHMARK(BM_FindHost255)->Unit(benchmark::kMicrosecond);

} // namespace
