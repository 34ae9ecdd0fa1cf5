// Drags with the mouse through the desktop's own drag and drop. The offscreen platform
// has none, so under it the test runs itself again on a virtual X display.
#include "MainWindowDriver.h"
#include "TestHosts.h"
#include "VirtualDisplay.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Presses on row `from` of `source` and drags with the button to row `to` of `target` (or
// below its rows when `to` is -1), then releases.
void dragRow(TfrmMain* main, ReportListView* source, int from, ReportListView* target, int to,
             Qt::MouseButton button = Qt::LeftButton) {
    QWindow* window = main->windowHandle();
    auto rowPoint = [&](ReportListView* view, int row) {
        const QRect r = row < 0 ? QRect(QPoint(4, view->viewport()->height() - 3), QSize(1, 1))
                                : view->visualRect(view->model()->index(row, 0));
        return view->viewport()->mapTo(main, r.center());
    };
    const QPoint start = rowPoint(source, from);
    const QPoint end = rowPoint(target, to);
    // The drag runs its own event loop; the rest of the gesture comes from a timer. The
    // short pauses pace the mouse as a hand would, so the X server sees every move.
    bool released = false;
    QTimer::singleShot(300, [&] {
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(window, start + (end - start) * i / 10);
            QTest::qWait(30);
        }
        QTest::qWait(100);
        QTest::mouseRelease(window, button, {}, end);
        released = true;
    });
    QTest::mousePress(window, button, {}, start);
    QTest::mouseMove(window, start + QPoint(0, 3));
    QTest::mouseMove(window, start + QPoint(0, 12)); // beyond the start distance
    QTRY_VERIFY_WITH_TIMEOUT(released, 10000);
}

struct Window : MainWindowDriver {
    Window() {
        TestHosts::add(main, {"A", "B", "C", "D", "E"});
        TestHosts::change(main, [](tpconf::HostList& hosts) {
            TestHosts::addFiles(hosts[0], {"a", "b", "c"});
        });
        (void)QTest::qWaitForWindowExposed(main);
    }
};

} // namespace

class RealDragTest : public QObject {
    Q_OBJECT

private slots:
    void draggingAHostOntoAnotherRowMovesIt() {
        RUN_ON_REAL_DISPLAY();
        Window w;
        dragRow(w.main, w.hosts, 0, w.hosts, 3);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"B", "C", "D", "A", "E"}));
        QCOMPARE(w.main->SelectedHostIndex(), 3);
        QVERIFY(w.main->document().isModified());
    }

    void draggingATargetFileOntoTheFirstRowMovesIt() {
        RUN_ON_REAL_DISPLAY();
        Window w;
        w.main->ShowHost(0);
        dragRow(w.main, w.files, 2, w.files, 0);
        QCOMPARE(TestHosts::fileNames(w.main->document().hosts()[0]), (QStringList{"c", "a", "b"}));
        QCOMPARE(w.main->SelectedFileIndex(), 0);
        QVERIFY(w.main->document().isModified());
    }

    void aRightButtonDragMovesNothing() {
        RUN_ON_REAL_DISPLAY();
        Window w;
        TestHosts::markSaved(w.main->document());
        dragRow(w.main, w.hosts, 0, w.hosts, 3, Qt::RightButton);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C", "D", "E"}));
        QVERIFY(!w.main->document().isModified());
    }

    void aHostDroppedOnAnotherListOrBelowTheRowsStaysPut() {
        RUN_ON_REAL_DISPLAY();
        Window w;
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            hosts.removeAt(4); // leave room below the rows
            hosts.removeAt(3);
        });
        w.main->ShowHostList();
        w.main->ShowHost(0);
        dragRow(w.main, w.hosts, 1, w.files, 0);
        dragRow(w.main, w.hosts, 1, w.hosts, -1);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C"}));
        QCOMPARE(TestHosts::fileNames(w.main->document().hosts()[0]), (QStringList{"a", "b", "c"}));
        QVERIFY(!w.main->document().isModified());
    }
};

QTEST_MAIN(RealDragTest)
#include "RealDragTest.moc"
