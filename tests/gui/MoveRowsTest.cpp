// Moving the selected row of the focused list with Alt+Up and Alt+Down, the Edit menu's
// "上へ移動" and "下へ移動".
#include "MainWindowDriver.h"
#include "TestHosts.h"

#include <QAction>
#include <QTest>
#include <QUndoStack>

namespace {

using W = MainWindowDriver;

// Hosts A, B and C; B, with the target files a, b and c, shown; the window takes keys.
void start(W& w) {
    TestHosts::add(w.main, {"A", "B", "C"});
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        TestHosts::addFiles(hosts[1], {"a", "b", "c"});
    });
    W::clickRow(w.hosts, 1);
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main));
}

QAction* action(W& w, const char* name) {
    return w.app.control<QAction>(name);
}

// Which of the two commands can be chosen now: "", "up", "down" or "up down".
QString enabled(W& w) {
    QStringList on;
    if (action(w, "MoveUp1")->isEnabled()) {
        on << "up";
    }
    if (action(w, "MoveDown1")->isEnabled()) {
        on << "down";
    }
    return on.join(' ');
}

ReportListView* list(W& w, const QString& name) {
    return name == "hosts" ? w.hosts : name == "files" ? w.files : w.exts;
}

QStringList order(W& w, const QString& name) {
    const tpconf::HostList& hosts = w.main->document().hosts();
    if (name == "hosts") {
        return TestHosts::names(w.main);
    }
    const tpconf::HostRecord& b = hosts[w.main->SelectedHostIndex()];
    return name == "files" ? TestHosts::fileNames(b) : TestHosts::extNames(b).mid(0, 3);
}

} // namespace

class MoveRowsTest : public QObject {
    Q_OBJECT

private slots:
    void altArrowsMoveTheSelectedRowOnePlace_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QString>("step");
        QTest::newRow("host down")
            << "hosts" << 1 << int(Qt::Key_Down) << QStringList{"A", "C", "B"} << "ホストの移動";
        QTest::newRow("host up") << "hosts" << 1 << int(Qt::Key_Up) << QStringList{"B", "A", "C"}
                                 << "ホストの移動";
        QTest::newRow("file down")
            << "files" << 0 << int(Qt::Key_Down) << QStringList{"b", "a", "c"} << "ファイルの移動";
        QTest::newRow("extension up")
            << "exts" << 1 << int(Qt::Key_Up) << QStringList{"doc", "txt", "htm"} << "拡張子の移動";
    }
    void altArrowsMoveTheSelectedRowOnePlace() {
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(QStringList, moved);
        QFETCH(QString, step);
        W w;
        start(w);
        ReportListView* view = ::list(w, list);
        W::clickRow(view, row);
        view->setFocus();
        const QStringList before = order(w, list);
        const int to = key == Qt::Key_Up ? row - 1 : row + 1;

        QTest::keyClick(view, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(order(w, list), moved);
        QCOMPARE(view->selectedRow(), to);
        QCOMPARE(view->currentIndex().row(), to);
        QVERIFY(view->hasFocus());
        QCOMPARE(w.main->document().undoStack()->count(), 1);
        QCOMPARE(w.main->document().undoStack()->undoText(), step);
        QVERIFY(w.main->document().isModified());

        // One undo takes it back, with the row selected where it was.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(order(w, list), before);
        QCOMPARE(view->selectedRow(), row);
    }

    void greyedAtTheEndsAndWithoutARow() {
        W w;
        start(w);
        QCOMPARE(enabled(w), "up down"); // host B, in the middle
        W::clickRow(w.hosts, 0);
        QCOMPARE(enabled(w), "down");
        W::clickRow(w.hosts, 2);
        QCOMPARE(enabled(w), "up");

        // At the end the keys do nothing, and do not move the selection either.
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C"}));
        QCOMPARE(w.main->SelectedHostIndex(), 2);
        QCOMPARE(w.main->document().undoStack()->count(), 0);

        W::clickRow(w.hosts, 1);
        W::clickRow(w.files, 2);
        QCOMPARE(enabled(w), "up");
        QTest::mouseClick(w.files->viewport(), Qt::LeftButton, {}, W::besideRows(w.files));
        QCOMPARE(w.main->SelectedFileIndex(), -1);
        QCOMPARE(enabled(w), "");
        QTest::keyClick(w.files, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(w.main->SelectedFileIndex(), -1);

        // Outside the lists there is no row to move.
        w.folder->setFocus();
        QCOMPARE(enabled(w), "");
        QVERIFY(!w.main->document().isModified());
    }
};

QTEST_MAIN(MoveRowsTest)
#include "MoveRowsTest.moc"
