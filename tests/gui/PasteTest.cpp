// Pasting rows into the main window's lists with the keys, as a user does: where a second
// paste lands, what a paste that cannot be taken says, and that nothing but a paste reads
// the clipboard, whose owner may never answer.
#include "MainWindowDriver.h"
#include "RowClipboard.h"
#include "TestHosts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

using tpconf::RowClipboard;

namespace {

using W = MainWindowDriver;

// Plain numbers, for the tables' columns.
enum List { Hosts, Files, Exts };

// Hosts A, B and C; A has the target files a, b and c, and the 21 extensions every new
// host gets. The window takes keys, and the list is shown.
void start(W& w) {
    TestHosts::add(w.main, {"A", "B", "C"});
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        TestHosts::addFiles(hosts[0], {"a", "b", "c"});
    });
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main));
    W::clickRow(w.hosts, 0);
}

ReportListView* viewOf(W& w, List list) {
    return list == Hosts ? w.hosts : list == Files ? w.files : w.exts;
}

// The rows of the list, by their first column.
QStringList rowsOf(W& w, List list) {
    const tpconf::HostList& hosts = w.main->document().hosts();
    switch (list) {
    case Hosts:
        return TestHosts::names(w.main);
    case Files:
        return TestHosts::fileNames(hosts[0]);
    case Exts:
        break;
    }
    return TestHosts::extNames(hosts[0]);
}

QList<int> selected(ReportListView* view) {
    QList<int> rows;
    for (int row = 0; row < view->rowCount(); ++row) {
        if (view->isRowSelected(row)) {
            rows << row;
        }
    }
    return rows;
}

// Selects the first two rows with a click and Shift+Down, as the user does.
void selectFirstTwo(ReportListView* view) {
    W::clickRow(view, 0);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
}

void press(ReportListView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(view, key, modifiers);
}

QAction* action(W& w, const char* name) {
    return w.app.control<QAction>(name);
}

} // namespace

class PasteTest : public QObject {
    Q_OBJECT

private slots:
    // Copy two rows, End, and paste twice: the second block goes after the first, never
    // into it, since the last row pasted is the current one. Undo and redo keep that, and
    // a duplicate leaves its last copy current in the same way.
    void aSecondPasteGoesAfterTheFirstBlock_data() {
        QTest::addColumn<int>("listIndex");
        QTest::newRow("hosts") << int(Hosts);
        QTest::newRow("target files") << int(Files);
        QTest::newRow("extensions") << int(Exts);
    }
    void aSecondPasteGoesAfterTheFirstBlock() {
        QFETCH(int, listIndex);
        const List list = static_cast<List>(listIndex);
        W w;
        start(w);
        ReportListView* view = viewOf(w, list);
        const QStringList before = rowsOf(w, list);
        const QStringList block = before.mid(0, 2);
        const int count = static_cast<int>(before.size());

        selectFirstTwo(view);
        press(view, Qt::Key_C, Qt::ControlModifier);
        press(view, Qt::Key_End);
        press(view, Qt::Key_V, Qt::ControlModifier);
        press(view, Qt::Key_V, Qt::ControlModifier);
        const QStringList twice = before + block + block;
        QCOMPARE(rowsOf(w, list), twice);
        QCOMPARE(selected(view), (QList<int>{count + 2, count + 3}));
        QCOMPARE(view->currentRow(), count + 3);
        if (list == Hosts) {
            QCOMPARE(w.main->SelectedHostIndex(), count + 3); // the details show it
        }

        // Undone and redone, the block is selected again with its last row current: a
        // paste after the redo still goes after it.
        press(view, Qt::Key_Z, Qt::ControlModifier);
        press(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowsOf(w, list), before);
        press(view, Qt::Key_Y, Qt::ControlModifier);
        press(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowsOf(w, list), twice);
        QCOMPARE(selected(view), (QList<int>{count + 2, count + 3}));
        QCOMPARE(view->currentRow(), count + 3);
        press(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rowsOf(w, list), twice + block);

        // Copies of the first two rows go after them, the last copy current, so a paste
        // then goes after the copies.
        selectFirstTwo(view);
        press(view, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(selected(view), (QList<int>{2, 3}));
        QCOMPARE(view->currentRow(), 3);
        press(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rowsOf(w, list).mid(0, 6), block + block + block);
    }

    // A paste of anything but rows of that list is refused with the reason, and the list
    // stays as it was.
    void aPasteOfNoRowsOfThatListSaysWhy_data() {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("held"); // a private type, or text of another program
        QTest::addColumn<QString>("message");
        const QString text = QStringLiteral("text/plain");
        QTest::newRow("text into hosts")
            << int(Hosts) << text
            << QStringLiteral("クリップボードに貼り付けられるホストがありません");
        QTest::newRow("text into files")
            << int(Files) << text
            << QStringLiteral("クリップボードに貼り付けられる対象ファイルがありません");
        QTest::newRow("text into extensions")
            << int(Exts) << text
            << QStringLiteral("クリップボードに貼り付けられる拡張子がありません");
        QTest::newRow("nothing into hosts")
            << int(Hosts) << QString()
            << QStringLiteral("クリップボードに貼り付けられるホストがありません");
        QTest::newRow("hosts into files")
            << int(Files) << RowClipboard::kHostsType
            << QStringLiteral("ホストはホスト一覧に貼り付けてください");
        QTest::newRow("hosts into extensions")
            << int(Exts) << RowClipboard::kHostsType
            << QStringLiteral("ホストはホスト一覧に貼り付けてください");
        QTest::newRow("files into hosts")
            << int(Hosts) << RowClipboard::kFilesType
            << QStringLiteral("対象ファイルは対象ファイル一覧に貼り付けてください");
        QTest::newRow("files into extensions")
            << int(Exts) << RowClipboard::kFilesType
            << QStringLiteral("対象ファイルは対象ファイル一覧に貼り付けてください");
        QTest::newRow("extensions into hosts")
            << int(Hosts) << RowClipboard::kExtsType
            << QStringLiteral("拡張子は拡張子一覧に貼り付けてください");
        QTest::newRow("extensions into files")
            << int(Files) << RowClipboard::kExtsType
            << QStringLiteral("拡張子は拡張子一覧に貼り付けてください");
    }
    void aPasteOfNoRowsOfThatListSaysWhy() {
        QFETCH(int, listIndex);
        const List list = static_cast<List>(listIndex);
        QFETCH(QString, held);
        QFETCH(QString, message);
        W w;
        start(w);
        auto* data = new QMimeData;
        if (held == QLatin1String("text/plain")) {
            data->setText(QStringLiteral("a.zip\tb.zip\r\n"));
        } else {
            delete data;
            data = nullptr;
        }
        if (!held.isEmpty() && !data) {
            // Rows of another list, copied from it.
            ReportListView* from = held == RowClipboard::kHostsType   ? w.hosts
                                   : held == RowClipboard::kFilesType ? w.files
                                                                      : w.exts;
            W::clickRow(from, 0);
            press(from, Qt::Key_C, Qt::ControlModifier);
            QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(held));
        }
        if (data) {
            QGuiApplication::clipboard()->setMimeData(data);
        }
        if (held.isEmpty()) {
            QGuiApplication::clipboard()->clear();
        }
        W::clickRow(w.hosts, 0);
        ReportListView* view = viewOf(w, list);
        W::clickRow(view, 0);
        const QStringList before = rowsOf(w, list);
        QVERIFY(action(w, "Paste1")->isEnabled());
        press(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.app.platform.messages(), QStringList{message});
        QCOMPARE(rowsOf(w, list), before);
        QCOMPARE(w.main->document().undoStack()->count(), 0);
    }

    // Data far larger than any list can be is refused by its size, before it is read.
    void aHugePasteIsRefusedByItsSize() {
        W w;
        start(w);
        auto* data = new QMimeData;
        const qsizetype size = RowClipboard::maxBytes(RowClipboard::Kind::Files) + 1;
        data->setData(RowClipboard::kFilesType, QByteArray(size, ' '));
        QGuiApplication::clipboard()->setMimeData(data);
        W::clickRow(w.files, 0);
        press(w.files, Qt::Key_V, Qt::ControlModifier);
        const QStringList messages = w.app.platform.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral(
                     "クリップボードの内容は貼り付けられません。\nデータが大きすぎます")),
                 qPrintable(messages[0]));
        QCOMPARE(rowsOf(w, Files), (QStringList{"a", "b", "c"}));
    }

    // Clicks, keys, focus changes and the Edit menu never ask the clipboard's owner, which
    // may never answer: 貼り付け is there whenever a list is in use, and only the paste asks,
    // saying so when no answer comes.
    void onlyAPasteReadsTheClipboard() {
        W w;
        w.app.platform.clipboardAnswers = false;
        start(w);
        W::clickRow(w.hosts, 1);
        press(w.hosts, Qt::Key_Down, Qt::ShiftModifier);
        W::clickRow(w.hosts, 0);
        W::clickRow(w.files, 1);
        W::clickRow(w.exts, 2);
        w.folder->setFocus();
        w.hosts->setFocus();
        QTest::keyClick(w.hosts, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(w.app.platform.clipboardReads, 0);
        QVERIFY(action(w, "Paste1")->isEnabled());

        press(w.hosts, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.app.platform.clipboardReads, 1);
        QCOMPARE(w.app.platform.messages(), QStringList{"クリップボードの持ち主が応答しません"});
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C"}));
    }

    // Alt+E moves the focus to the menu bar; the menu still acts on the list the user was
    // in, by its own keys.
    void theEditMenuFromTheKeyboardActsOnTheListInUse() {
        W w;
        start(w);
        W::clickRow(w.hosts, 1);
        QTest::keyClick(w.hosts, Qt::Key_E, Qt::AltModifier);
        QMenu* menu = w.app.control<QMenu>("Edit1");
        QTRY_VERIFY(menu->isVisible());
        for (const char* name : {"Cut1", "Copy1", "Paste1", "Add1", "EditRow1", "Duplicate1",
                                 "Delete1", "SelectAll1", "MoveUp1", "MoveDown1"}) {
            QVERIFY2(action(w, name)->isEnabled(), name);
        }
        QTest::keyClick(menu, Qt::Key_I); // 複製(&I)
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "B", "C"}));
        QCOMPARE(w.main->SelectedHostIndex(), 2);
    }
};

QTEST_MAIN(PasteTest)
#include "PasteTest.moc"
