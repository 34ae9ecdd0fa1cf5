// Working on several selected rows of the main window's lists: selecting them with the
// mouse and keys, deleting, copying and moving them as one step each, and the Edit menu
// following the focused list.
#include "HostFind.h"
#include "MainWindowDriver.h"
#include "ModalDialogs.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <cstring>
#include <memory>
#include <vector>

using Answer = tpconf::Platform::Answer;

namespace {

using W = MainWindowDriver;

// Hosts A to E, C with the target files a to e; the window takes keys.
void start(W& w) {
    // Neither this nor the change below leaves an undo step behind: the tests count the steps from
    // zero once start has returned.
    TestHosts::add(w.main, {"A", "B", "C", "D", "E"});
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        TestHosts::addFiles(hosts[2], {"a", "b", "c", "d", "e"});
    });
    // Key events and shortcuts depend on the active window and its focus, so the tests may send
    // keys only after this wait.
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main));
}

// Finds the button by its object name and presses it with the mouse, so the test takes the same
// path as a user does.
void click(W& w, const char* button) {
    QTest::mouseClick(w.app.control<QPushButton>(button), Qt::LeftButton);
}

QAction* action(W& w, const char* name) {
    return w.app.control<QAction>(name);
}

// Goes through the rows from the top, so the result is ascending however the rows were picked, and
// tests can compare it with a plain list.
QList<int> selected(ReportListView* view) {
    QList<int> rows;
    for (int row = 0; row < view->rowCount(); ++row) {
        if (view->isRowSelected(row)) {
            rows << row;
        }
    }
    return rows;
}

// Strings together the fixed block, the file entries and the extension entries as raw memory. The
// result is a copy: taken before a change, it can be held against the host afterwards, and it also
// compares hosts of two windows.
std::vector<char> bytesOf(const tpconf::HostRecord& host) {
    const auto* p = reinterpret_cast<const char*>(&host.block());
    std::vector<char> bytes(p, p + sizeof(tpconf::HostBlock));
    for (int i = 0; i < host.Files.count(); ++i) {
        const auto* f = reinterpret_cast<const char*>(&host.Files[i]);
        bytes.insert(bytes.end(), f, f + sizeof(tpconf::FileEntry));
    }
    for (int i = 0; i < host.Exts.count(); ++i) {
        const auto* e = reinterpret_cast<const char*>(&host.Exts[i]);
        bytes.insert(bytes.end(), e, e + sizeof(tpconf::ExtEntry));
    }
    return bytes;
}

// A missing control ends the whole run with its name, so callers can use the pointer without
// checking it.
template <typename T> T* child(QWidget* dialog, const char* name) {
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

} // namespace

// Each slot opens its own window through W and start, so the undo steps and messages it counts are
// its own.
class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    // Shift and Ctrl with a click select several hosts; the one clicked last is shown.
    void shiftAndCtrlClicksSelectSeveralAndShowTheLast() {
        W w;
        start(w);
        W::clickRow(w.hosts, 1);
        // The plain click on row 1 set the anchor, so Shift takes in 1 to 2. Ctrl then adds row 4
        // without dropping those, which gives 1, 2, 4.
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          W::rowCenter(w.hosts, 2));
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          W::rowCenter(w.hosts, 4));
        QCOMPARE(selected(w.hosts), (QList<int>{1, 2, 4}));
        // With several rows selected the host index means the current row, the one last clicked,
        // and the document remembers the same row.
        QCOMPARE(w.main->SelectedHostIndex(), 4);
        QCOMPARE(w.main->document().lastHostIndex(), 4);

        // Shift+Up from there widens from the anchor; the details follow the current row.
        W::clickRow(w.hosts, 2);
        // The plain click before this dropped the old selection and made row 2 the new anchor, so
        // one step down selects 2 and 3.
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selected(w.hosts), (QList<int>{2, 3}));
        QCOMPARE(w.main->SelectedHostIndex(), 3);
        QCOMPARE(w.files->rowCount(), 0); // host D has no files
    }

    // One question names the count; one undo brings every host back.
    void deleteSeveralHostsAsksOnceAndUndoesAsOne() {
        W w;
        start(w);
        W::clickRow(w.hosts, 0);
        QTest::keyClick(w.hosts, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(w.hosts).size(), 5);
        // Ctrl+click on a selected row takes it out again. Host B is left over, so the selection
        // has a gap and the deletion must cope with rows that are not adjacent.
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          W::rowCenter(w.hosts, 1));
        QCOMPARE(selected(w.hosts), (QList<int>{0, 2, 3, 4}));

        // The answer has to be laid down before the click, since the question comes up and is
        // answered while the click is still being handled. Cancel first: the question is asked,
        // yet all five hosts stay.
        w.app.platform.setNextAnswer(Answer::Cancel);
        click(w, "Button4");
        QCOMPARE(w.app.platform.questions(),
                 QStringList{"選択した 4 件のホストを削除します\nよろしいですか？"});
        QCOMPARE(w.app.platform.shown.back().caption, QStringLiteral("Tidepull!"));
        QCOMPARE(TestHosts::names(w.main).size(), 5);

        w.app.platform.setNextAnswer(Answer::Ok);
        click(w, "Button4");
        QCOMPARE(TestHosts::names(w.main), QStringList{"B"});
        QCOMPARE(w.main->SelectedHostIndex(), 0);
        // Four hosts gone make one step, and the cancelled attempt added none.
        QCOMPARE(w.main->document().undoStack()->count(), 1);

        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C", "D", "E"}));
        // Undo restores the selection along with the hosts, gap included.
        QCOMPARE(selected(w.hosts), (QList<int>{0, 2, 3, 4}));
    }

    // Copies of rows apart go after the last of them, in order, and are selected.
    void duplicateSeveralFilesPutsTheCopiesAfterTheLast() {
        W w;
        start(w);
        W::clickRow(w.hosts, 2);
        // Picks b and d, rows 1 and 3 of host C, leaving c between them unselected.
        W::clickRow(w.files, 1);
        QTest::mouseClick(w.files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          W::rowCenter(w.files, 3));
        click(w, "Button7");
        // A reference and not a copy, because the same name is read again after the undo and must
        // show the host as it is then.
        const tpconf::HostRecord& c = w.main->document().hosts()[2];
        QCOMPARE(TestHosts::fileNames(c), (QStringList{"a", "b", "c", "d", "b", "d", "e"}));
        // The last selected row was 3, so the two copies land at 4 and 5, ahead of e.
        QCOMPARE(selected(w.files), (QList<int>{4, 5}));
        QCOMPARE(w.main->document().undoStack()->undoText(), QStringLiteral("ファイルの複製"));

        w.main->Undo1Click();
        QCOMPARE(TestHosts::fileNames(c), (QStringList{"a", "b", "c", "d", "e"}));
        // Undoing only steps back in the stack; the command stays there for a redo, so the count
        // is still 1.
        QCOMPARE(w.main->document().undoStack()->count(), 1);
    }

    // Alt+Down moves the selected hosts as a block; the selection and the details travel
    // with them.
    void altDownMovesABlockAndUndoPutsItBack() {
        W w;
        start(w);
        W::clickRow(w.hosts, 1);
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(w.main->SelectedHostIndex(), 2);
        // B and C at 1 and 2 change places with D, the row below them, and so stand at 2 and 3.
        // The current host is still C, now at 3, so the file list must go on showing C's files.
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "D", "B", "C", "E"}));
        QCOMPARE(selected(w.hosts), (QList<int>{2, 3}));
        QCOMPARE(w.main->SelectedHostIndex(), 3);
        QCOMPARE(W::column(w.files), (QStringList{"a", "b", "c", "d", "e"}));
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!action(w, "MoveDown1")->isEnabled()); // the block is at the end

        // Two moves were made, each a step of its own, so it takes two undos to get back to rows 1
        // and 2.
        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C", "D", "E"}));
        QCOMPARE(selected(w.hosts), (QList<int>{1, 2}));
    }

    void editNeedsExactlyOneRow() {
        W w;
        start(w);
        W::clickRow(w.hosts, 0);
        QTest::keyClick(w.hosts, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(!action(w, "EditRow1")->isEnabled());
        // The menu entry is disabled, but the button can still be pressed and has to explain
        // itself with a message instead.
        click(w, "Button2");
        QCOMPARE(w.app.platform.messages(),
                 QStringList{"編集するホストを 1 件だけ選択してください"});
    }

    // The Edit menu follows the focused list and its selection, also once the find box
    // has been used and closed.
    void theEditMenuFollowsTheFocusedList() {
        W w;
        start(w);
        W::clickRow(w.hosts, 2);
        // Row 2 of five has neighbours on both sides, so a move is possible.
        QVERIFY(action(w, "MoveUp1")->isEnabled());
        QVERIFY(action(w, "Delete1")->isEnabled());
        W::clickRow(w.files, 0);
        // The selected host has not changed. Moving up is off because the focus is now in the file
        // list, on its first row.
        QVERIFY(!action(w, "MoveUp1")->isEnabled());
        QVERIFY(action(w, "MoveDown1")->isEnabled());

        QTest::keyClick(w.files, Qt::Key_F, Qt::ControlModifier);
        // Fetched only after the shortcut and tested for null before use, as the box need not
        // exist until it is asked for.
        THostFind* box = w.main->findBox();
        QVERIFY(box && box->isVisible());
        // The user name of host E, so the search ends on row 4, the last.
        QTest::keyClicks(box->FindText(), "E-u");
        QTest::keyClick(box->FindText(), Qt::Key_Escape);
        QTRY_VERIFY(!box->isVisible());
        w.main->activateWindow();
        // Hiding the box and returning the focus go through the event loop, hence the waiting
        // checks. The focus is expected in the host list, although the file list had it when the
        // box was opened.
        QTRY_VERIFY(w.hosts->hasFocus());
        QCOMPARE(w.main->SelectedHostIndex(), 4);
        QVERIFY(action(w, "MoveUp1")->isEnabled());
        QVERIFY(!action(w, "MoveDown1")->isEnabled());
        QVERIFY(action(w, "SelectAll1")->isEnabled());
    }

    // Hosts copied in one window are pasted in another, byte for byte with their lists,
    // after the current row, selected, as one step; a paste past 255 is refused whole.
    void copiedHostsPasteIntoAnotherWindow() {
        W w;
        start(w);
        // The memcpy takes 5 bytes: C, the colon, the backslash, 0x81 and 0x7f. The password is
        // set too, to show that it goes along when hosts are copied between windows.
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            // Bytes that are no CP932 text travel as they are.
            std::memcpy(hosts[2].LocalDirectry, "C:\\\x81\x7f", 5);
            TestHosts::store(hosts[2].Password, QStringLiteral("秘密"));
        });
        W::clickRow(w.hosts, 1);
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          W::rowCenter(w.hosts, 2));
        QTest::keyClick(w.hosts, Qt::Key_C, Qt::ControlModifier);

        auto other = std::make_unique<TfrmMain>();
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other.get()));
        TestHosts::add(other.get(), {"X", "Y"});
        auto* otherHosts = other->findChild<ReportListView*>("ListViewHost");
        W::clickRow(otherHosts, 0);
        // Without this the first window would stay active, and the paste shortcut would not reach
        // the second one.
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        QTest::keyClick(otherHosts, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(TestHosts::names(other.get()), (QStringList{"X", "B", "C", "Y"}));
        QCOMPARE(selected(otherHosts), (QList<int>{1, 2}));
        const tpconf::HostList& pasted = other->document().hosts();
        const tpconf::HostList& copied = w.main->document().hosts();
        // The pasted hosts happen to have the same indexes as their originals, since X stands
        // before them here as A does there.
        QVERIFY(bytesOf(pasted[1]) == bytesOf(copied[1]));
        QVERIFY(bytesOf(pasted[2]) == bytesOf(copied[2]));
        QCOMPARE(other->document().undoStack()->count(), 1);
        QCOMPARE(other->document().undoStack()->undoText(), QStringLiteral("ホストの貼り付け"));
        other->Undo1Click();
        QCOMPARE(TestHosts::names(other.get()), (QStringList{"X", "Y"}));

        // 254 hosts take no two more.
        TestHosts::change(other->document(), [](tpconf::HostList& hosts) {
            while (hosts.count() < 254) {
                hosts.append(TestHosts::make(QStringLiteral("Z")));
            }
        });
        other->ShowHostList();
        W::clickRow(otherHosts, 0);
        QTest::keyClick(otherHosts, Qt::Key_V, Qt::ControlModifier);
        // The first of the two hosts would still have fitted, 254 + 1 = 255, but nothing is taken
        // in unless all of it fits.
        QCOMPARE(other->document().hosts().count(), 254);
        QCOMPARE(w.app.platform.messages(), QStringList{"登録できるホストは255件までです"});
        other->document().clear();
        other.reset();
        // The second window is destroyed by now. The global is set to the remaining one so that it
        // does not refer to a window that is gone.
        frmMain = w.main;
    }

    // The bulk change writes only the ticked fields, into every selected host and no
    // other, as one step.
    void aBulkChangeWritesOnlyTheTickedFieldsOfTheSelectedHosts() {
        W w;
        start(w);
        W::clickRow(w.hosts, 0);
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          W::rowCenter(w.hosts, 3));
        // Host B lies between the selected rows 0 and 3, so a change applied to the whole range
        // would show up in it.
        const std::vector<char> untouched = bytesOf(w.main->document().hosts()[1]);
        QVERIFY(action(w, "BulkChange1")->isEnabled());
        // The first function opens the modal dialog and does not return until it closes; the
        // second works the dialog in the meantime.
        QVERIFY(RunDialog([&] { action(w, "BulkChange1")->trigger(); },
                          [&] {
                              QWidget* d = QApplication::activeModalWidget();
                              QVERIFY(d);
                              QCOMPARE(d->windowTitle(), QStringLiteral("ホストの一括変更"));
                              auto* box = child<QCheckBox>(d, "chkPassword");
                              // Clicks near the left edge, on the tick box itself. The default is
                              // the middle of the widget, which may lie beyond the label, where a
                              // check box does not react.
                              QTest::mouseClick(box, Qt::LeftButton, {},
                                                QPoint(6, box->height() / 2));
                              auto* password = child<QLineEdit>(d, "Password");
                              // Empties the field before typing, so the result is the typed text
                              // alone.
                              password->setFocus();
                              password->selectAll();
                              QTest::keyClick(password, Qt::Key_Delete);
                              TypeText(password, QStringLiteral("new-pass"));
                              QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
                          }));
        const tpconf::HostList& hosts = w.main->document().hosts();
        for (int i : {0, 3}) {
            QCOMPARE(TestHosts::text(hosts[i].Password), QStringLiteral("new-pass"));
            // The user name was not ticked and must be as before: for i = 3, 'A' + 3 is D, so D-u.
            // The 21 extensions are likewise untouched.
            QCOMPARE(TestHosts::text(hosts[i].UserID), QStringLiteral("%1-u").arg(QChar('A' + i)));
            QCOMPARE(hosts[i].Exts.count(), 21);
        }
        QVERIFY(bytesOf(hosts[1]) == untouched);
        QCOMPARE(w.main->document().undoStack()->count(), 1);
        QCOMPARE(w.main->document().undoStack()->undoText(), QStringLiteral("ホストの一括変更"));
        w.main->Undo1Click();
        QVERIFY(TestHosts::text(hosts[0].Password) != QStringLiteral("new-pass"));
    }
};

// Real widgets are shown here, so this main creates a full QApplication.
QTEST_MAIN(SelectionTest)
#include "SelectionTest.moc"
