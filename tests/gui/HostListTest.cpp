/*
 * Simulated clicks, keys and drops on the main window's host list, and on the folder field, mode
 * box, check box and folder button that show the selected host, are checked here against the
 * document behind them. A test typically fills the document through TestHosts, clicks a row so
 * that a host is shown, acts on a widget, then compares what the widgets show with what the record
 * holds. The modified flag serves as evidence throughout: filling and showing hosts must leave it
 * clear, so when it is set the action under test set it. Messages and folder picks go through a
 * fake platform, which records them instead of opening windows.
 */
#include "MainWindowDriver.h"
#include "TestHosts.h"
#include "TypeText.h"

#include "FixedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using Answer = tpconf::Platform::Answer;

namespace {

// The message expected when an action needs a host and none is selected. Tests compare the full
// list of messages, so an extra one fails them just as a missing one does.
const QString kSelectHost = QStringLiteral("ホストを選択してください");

using W = MainWindowDriver;

// Takes a raw copy of the record's fixed block. Since the bytes are copied, a later write to the
// host shows up as a difference, even behind a text's closing NUL where comparing texts would miss
// it.
std::vector<char> blockBytes(const tpconf::HostRecord& host) {
    const auto* p = reinterpret_cast<const char*>(&host.block());
    return std::vector<char>(p, p + sizeof(tpconf::HostBlock));
}

// The desktop, except that the folder picker fails.
class FailingPicker : public FakePlatform {
public:
    QString browseFolder(QWidget*, const QString&, const QString&) override {
        // The text matters: the test that uses this picker expects exactly these words as the
        // message shown.
        throw std::runtime_error("picker failed");
    }
};

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own MainWindowDriver, so no hosts, selection or messages carry
// over from one to the next.
class HostListTest : public QObject {
    Q_OBJECT

private slots:
    void showHostListShowsEveryHostInOrderAndSelectsNone() {
        MainWindowDriver w;
        // 1 would be a valid row once the three hosts are in. Filling the list must neither select
        // that row nor overwrite the remembered index.
        w.main->document().setLastHostIndex(1);
        TestHosts::add(w.main, {"社内サーバー", "B", "C"});
        QCOMPARE(W::column(w.hosts), (QStringList{"社内サーバー", "B", "C"}));
        QCOMPARE(W::column(w.hosts, 1),
                 (QStringList{"社内サーバー.example.jp", "B.example.jp", "C.example.jp"}));
        QCOMPARE(W::column(w.hosts, 2), (QStringList{"社内サーバー-u", "B-u", "C-u"}));
        QCOMPARE(w.main->SelectedHostIndex(), -1);
        QCOMPARE(w.main->document().lastHostIndex(), 1);
    }

    void clickingARowShowsThatHostWithoutWritingIt() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B"});
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            tpconf::HostRecord& b = hosts[1];
            // B gets values that A was not given, so the widgets can only match if the click read
            // B's record.
            TestHosts::store(b.LocalDirectry, QStringLiteral("/srv/受信"));
            b.AutoOpen = 1;
            b.TransMode = 1;
            TestHosts::addFiles(b, {"index.html", "data.zip"});
        });
        const tpconf::HostRecord& b = w.main->document().hosts()[1];
        // The reference b follows the record while this is a copy, so comparing the two after the
        // click detects any write made by showing the host.
        const auto before = blockBytes(b);

        W::clickRow(w.hosts, 1);

        QCOMPARE(w.main->SelectedHostIndex(), 1);
        QCOMPARE(w.main->document().lastHostIndex(), 1);
        QVERIFY(w.folder->isEnabled());
        QCOMPARE(w.folder->text(), QStringLiteral("/srv/受信"));
        QVERIFY(w.autoOpen->isChecked());
        QCOMPARE(w.mode->currentIndex(), 1);
        QCOMPARE(W::column(w.files), (QStringList{"index.html", "data.zip"}));
        // Showing a host also selects the first row of its file and extension lists. This test
        // adds no extensions of its own, yet 21 rows are expected.
        QCOMPARE(w.main->SelectedFileIndex(), 0);
        QCOMPARE(w.exts->rowCount(), 21);
        QCOMPARE(w.main->SelectedExtIndex(), 0);
        // The focus has to stay in the host list, or the next arrow key would act on another
        // widget.
        QVERIFY(w.hosts->hasFocus());
        QCOMPARE(w.hosts->currentIndex().row(), 1);
        QVERIFY(blockBytes(b) == before);
        QVERIFY(!w.main->document().isModified());
        QVERIFY(w.app.platform.shown.isEmpty());
    }

    void showHostShowsTransferModeBytesOutsideTheEntriesAsNone() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        // The box's entries start at 0 and "ASCII" is 1; 2 lies outside them. The box must then
        // show nothing, and the odd byte must survive being shown.
        TestHosts::change(w.main, [](tpconf::HostList& hosts) { hosts[0].TransMode = 2; });
        w.main->ShowHost(0);
        QCOMPARE(w.mode->currentIndex(), -1);
        QVERIFY(!w.main->document().isModified());
        QCOMPARE(w.main->document().hosts()[0].TransMode, 2);

        // Picking "ASCII" with the keyboard stores 1.
        w.mode->setFocus();
        // From no entry (-1) the first Down goes to 0 and the second to 1, so two presses are
        // needed.
        QTest::keyClick(w.mode, Qt::Key_Down);
        QTest::keyClick(w.mode, Qt::Key_Down);
        QCOMPARE(w.mode->currentIndex(), 1);
        QCOMPARE(w.main->document().hosts()[0].TransMode, 1);
        QVERIFY(w.main->document().isModified());
    }

    // Whatever key makes a host row current shows that host at once, and an edit made
    // then lands on it.
    void keysMakeAHostCurrentAndShowIt_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("typed");
        // The row expected after starting from row 2. The values -1 and -2 are not rows but
        // markers for the page keys, which the test checks against a range.
        QTest::addColumn<int>("shown");
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << QString() << 3;
        QTest::newRow("up") << QList<int>{Qt::Key_Up} << QString() << 1;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << QString() << 11;
        QTest::newRow("home") << QList<int>{Qt::Key_End, Qt::Key_Home} << QString() << 0;
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << QString() << -1;
        // End comes first because from row 2 a page up could only reach the top, and the range
        // check needs a row above 0.
        QTest::newRow("page up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << QString() << -2;
        QTest::newRow("typed") << QList<int>{} << QStringLiteral("h9") << 9;
    }
    void keysMakeAHostCurrentAndShowIt() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        MainWindowDriver w;
        QStringList names;
        for (int i = 0; i < 12; ++i) {
            // Pads to two digits and then drops the padding: 9 becomes "h09" and then "h9", while
            // 10 stays "h10". Typing "h9" therefore matches one row only.
            names << QStringLiteral("h%1").arg(i, 2, 10, QLatin1Char('0')).replace("h0", "h");
        }
        TestHosts::add(w.main, names);
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            for (int i = 0; i < hosts.count(); ++i) {
                tpconf::HostRecord& host = hosts[i];
                TestHosts::store(host.LocalDirectry, QStringLiteral("/srv/受信%1").arg(i));
                // Neighbouring rows differ in this flag, and the mode changes every second row:
                // row 2 has 0 and 1, row 3 has 1 and 1, row 9 has 1 and 0. The pair repeats every
                // four rows, so the numbered folder, file and extension names are what identify a
                // host.
                host.AutoOpen = i % 2;
                host.TransMode = (i / 2) % 2;
                TestHosts::addFiles(host, {QStringLiteral("f%1.txt").arg(i)});
                auto ext = std::make_unique<tpconf::ExtEntry>();
                *ext = tpconf::ExtEntry{};
                TestHosts::store(ext->ExtName, QStringLiteral("x%1").arg(i));
                // Ownership passes to the host with the move, so ext must not be used after this.
                host.Exts.append(std::move(ext));
            }
        });
        // The expected rows in the data table are counted from here: Down gives 3 and Up gives 1.
        W::clickRow(w.hosts, 2);
        w.hosts->setFocus();

        for (int key : keys) {
            QTest::keyClick(w.hosts, Qt::Key(key));
        }
        TypeText(w.hosts, typed);

        const int row = w.hosts->currentIndex().row();
        // A page is as many rows as the list shows, so only its direction is fixed.
        if (shown == -1) {
            // More than one row down but short of the last, which needs a list showing fewer rows
            // than the twelve hosts.
            QVERIFY(row > 3 && row < 11);
        } else if (shown == -2) {
            QVERIFY(row > 0 && row < 10);
        } else {
            QCOMPARE(row, shown);
        }
        QCOMPARE(w.main->SelectedHostIndex(), row);
        QCOMPARE(w.main->document().lastHostIndex(), row);
        QCOMPARE(w.folder->text(), QStringLiteral("/srv/受信%1").arg(row));
        QCOMPARE(w.autoOpen->isChecked(), row % 2 == 1);
        QCOMPARE(w.mode->currentIndex(), (row / 2) % 2);
        QCOMPARE(W::column(w.files), QStringList{QStringLiteral("f%1.txt").arg(row)});
        // The extension added above was appended, so it is found in the last row, whatever rows
        // come before it.
        QCOMPARE(W::cell(w.exts, w.exts->rowCount() - 1, 0), QStringLiteral("x%1").arg(row));

        // Typing in the folder field now changes the host on screen, and no other.
        w.folder->setFocus();
        QTest::keyClicks(w.folder, "X");
        const tpconf::HostList& hosts = w.main->document().hosts();
        for (int i = 0; i < hosts.count(); ++i) {
            // If row 3 is shown, host 3 must read "/srv/受信3X" and the other eleven must be
            // unchanged.
            const QString expected = QStringLiteral("/srv/受信%1").arg(i) + (i == row ? "X" : "");
            QCOMPARE(TestHosts::text(hosts[i].LocalDirectry), expected);
        }
    }

    void clickBesideTheRowsSelectsTheShownHostAgain() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B", "C"});
        W::clickRow(w.hosts, 2);
        const int current = w.hosts->currentIndex().row();

        // The click hits the viewport where there is no row. Afterwards the selection must be back
        // on host 2, not empty, and that must not count as an edit.
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, {}, W::besideRows(w.hosts));

        QCOMPARE(w.main->SelectedHostIndex(), 2);
        QCOMPARE(w.hosts->currentIndex().row(), current);
        QCOMPARE(w.main->document().lastHostIndex(), 2);
        QVERIFY(!w.main->document().isModified());
    }

    void clickBesideTheRowsOfAnEmptyListDoesNothing() {
        MainWindowDriver w;
        // Reselecting the remembered host would reach past the end of the empty list, so the click
        // must ignore this index.
        w.main->document().setLastHostIndex(3); // left from hosts that are gone
        QTest::mouseClick(w.hosts->viewport(), Qt::LeftButton, {}, W::besideRows(w.hosts));
        QCOMPARE(w.main->SelectedHostIndex(), -1);
        QCOMPARE(w.hosts->rowCount(), 0);
        QVERIFY(w.app.platform.shown.isEmpty());
    }

    void droppingAHostMovesItAndShowsIt_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QStringList>("order");
        // The dragged host ends up at the index it was dropped on and the hosts between close up.
        // Moving down it lands behind the target (A after D), moving up it lands before it (D
        // before A).
        QTest::newRow("A onto D") << 0 << 3 << QStringList{"B", "C", "D", "A", "E"};
        QTest::newRow("D onto A") << 3 << 0 << QStringList{"D", "A", "B", "C", "E"};
        QTest::newRow("own row") << 2 << 2 << QStringList{"A", "B", "C", "D", "E"};
    }
    void droppingAHostMovesItAndShowsIt() {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QStringList, order);
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B", "C", "D", "E"});
        // Taken before the drop, because afterwards the index from may belong to another host.
        const QString moved = TestHosts::names(w.main)[from];
        W::clickRow(w.hosts, from);

        // x is not used: only the row at the drop's height counts.
        w.main->ListViewHostEndDrag(w.hosts, 200, W::rowCenter(w.hosts, onto).y());

        QCOMPARE(TestHosts::names(w.main), order);
        QCOMPARE(W::column(w.hosts), order);
        QCOMPARE(w.main->SelectedHostIndex(), onto);
        QCOMPARE(w.main->document().lastHostIndex(), onto);
        QCOMPARE(W::cell(w.hosts, onto, 0), moved);
        // This holds for the "own row" case too: a drop that leaves the order as it was still
        // marks the document as modified.
        QVERIFY(w.main->document().isModified());
    }

    void dropsThatDoNotLandOnARowChangeNothing() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B", "C"});
        W::clickRow(w.hosts, 0);
        // The height of a real row, so the drops that use it are turned down for their source or
        // for the missing selection, not for their position.
        const int rowY = W::rowCenter(w.hosts, 1).y();

        w.main->ListViewHostEndDrag(w.hosts, 4, W::besideRows(w.hosts).y()); // below the last row
        // Heights count from the top of the rows, so a negative one lies above the first row.
        w.main->ListViewHostEndDrag(w.hosts, 4, -5);   // on the column headers
        w.main->ListViewHostEndDrag(nullptr, 4, rowY); // refused
        w.main->ListViewHostEndDrag(w.files, 4, rowY); // another list
        // This has to come after the other drops: they need A selected, or they would be ignored
        // for lack of a dragged host and prove nothing about their own reason.
        w.hosts->clearSelection();
        w.main->ListViewHostEndDrag(w.hosts, 4, rowY); // no host being dragged

        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "B", "C"}));
        QVERIFY(!w.main->document().isModified());
    }

    void eachListTakesOnlyItsOwnDrags() {
        MainWindowDriver w;
        QVERIFY(w.main->ListViewHostDragOver(w.hosts));
        QVERIFY(!w.main->ListViewHostDragOver(w.files));
        QVERIFY(!w.main->ListViewHostDragOver(nullptr));
        // The checks above ask the main window's handler; these two ask the list's own acceptDrag,
        // which must give the same answers.
        QVERIFY(w.hosts->acceptDrag(w.hosts));
        QVERIFY(!w.hosts->acceptDrag(w.exts));
    }

    void keyReleaseInTheFolderFieldStoresTheWholeText() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        w.folder->setFocus();
        // Each letter is a press and a release, so the record is rewritten with the whole text
        // seven times.
        QTest::keyClicks(w.folder, "/tmp/dl");
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QStringLiteral("/tmp/dl"));
        QVERIFY(w.main->document().isModified());

        // A key that changes nothing copies the text again and marks the change.
        TestHosts::markSaved(w.main->document());
        QTest::keyClick(w.folder, Qt::Key_Left);
        QVERIFY(w.main->document().isModified());
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QStringLiteral("/tmp/dl"));
        // Nothing of a longer earlier text stays behind the NUL.
        const auto& field = w.main->document().hosts()[0].LocalDirectry;
        // "/tmp/dl" takes bytes 0 to 6, so the check starts at the NUL in byte 7. The field is
        // bound by reference and keeps its array type, which makes sizeof its full length.
        QVERIFY(std::all_of(field + 7, field + sizeof(field), [](char c) { return c == 0; }));
    }

    void folderFieldAcceptsAtMost240Cp932Bytes() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        w.folder->clear();
        w.folder->setFocus();
        TypeText(w.folder, QString(119, QChar(0x3042)) + "xyz"); // 119 × "あ" = 238 bytes
        // 238 bytes plus "x" and "y" make exactly 240, so "z" is refused.
        QCOMPARE(w.folder->text(), QString(119, QChar(0x3042)) + "xy");
        // Removing "x" and "y" brings the text back to 238 bytes, so the next refusal cannot be
        // blamed on the limit.
        w.folder->backspace();
        w.folder->backspace();
        TypeText(w.folder, QStringLiteral("é")); // within the limit, but CP932 has no form for it
        QCOMPARE(w.folder->text(), QString(119, QChar(0x3042)));
        TypeText(w.folder, QStringLiteral("x"));
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QString(119, QChar(0x3042)) + "x");
    }

    void aFolderLongerThanTheTypingLimitCanStillBeShortened() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        const std::string longFolder(250, 'd'); // as a file or the folder picker may bring
        TestHosts::change(w.main, [&](tpconf::HostList& hosts) {
            // Written straight to the record, since the field would not let 250 characters be
            // typed. Showing the host must still bring up all of them.
            tpconf::StoreText(hosts[0].LocalDirectry, longFolder);
        });
        W::clickRow(w.hosts, 0);
        w.folder->setFocus();
        // Moves the cursor to the end without selecting; with a selection, the typed letter would
        // replace text instead of adding to it.
        w.folder->end(false);
        TypeText(w.folder, QStringLiteral("x"));
        QCOMPARE(w.folder->text().size(), 250);
        QTest::keyClick(w.folder, Qt::Key_Backspace);
        // 249 is still above the 240 allowed when typing, so the limit must let a text through
        // when it gets shorter.
        QCOMPARE(w.folder->text().size(), 249);
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QString(249, QChar('d')));
    }

    void typingWithoutAHostAsksForOneAndKeepsTheText() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        // All hosts deleted; the field stays enabled.
        TestHosts::change(w.main, [](tpconf::HostList& hosts) { hosts.clear(); });
        w.main->ShowHostList();
        // Puts the box on an entry, so that finding it at -1 below shows that the refused edit
        // blanked it.
        w.mode->setCurrentIndex(0);
        w.folder->clear();
        w.folder->setFocus();
        QTest::keyClicks(w.folder, "ab");
        // Two letters were typed, and each asks once.
        QCOMPARE(w.app.platform.messages(), (QStringList{kSelectHost, kSelectHost}));
        QCOMPARE(w.folder->text(), QStringLiteral("ab"));
        QCOMPARE(w.mode->currentIndex(), -1);
        QVERIFY(!w.main->document().isModified());
    }

    void checkBoxMouseReleaseStoresItsState() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        const QPoint box = w.autoOpen->rect().center();

        QTest::mouseClick(w.autoOpen, Qt::LeftButton, {}, box);
        QCOMPARE(w.main->document().hosts()[0].AutoOpen, 1);
        QVERIFY(w.main->document().isModified());

        TestHosts::markSaved(w.main->document());
        // A right click does not toggle the box, but its release still stores the state: the value
        // stays 1 and the document, just marked saved, counts as modified again.
        QTest::mouseClick(w.autoOpen, Qt::RightButton, {}, box);
        QCOMPARE(w.main->document().hosts()[0].AutoOpen, 1);
        QVERIFY(w.main->document().isModified());

        // The keyboard toggles the box without writing the record.
        TestHosts::markSaved(w.main->document());
        w.autoOpen->setFocus();
        // Afterwards the box and the record disagree: the box is unchecked while AutoOpen is still
        // 1.
        QTest::keyClick(w.autoOpen, Qt::Key_Space);
        QVERIFY(!w.autoOpen->isChecked());
        QCOMPARE(w.main->document().hosts()[0].AutoOpen, 1);
        QVERIFY(!w.main->document().isModified());
    }

    void checkBoxWithoutAHostSaysNothing() {
        MainWindowDriver w;
        QTest::mouseClick(w.autoOpen, Qt::LeftButton, {}, w.autoOpen->rect().center());
        // The box toggles by itself even with no host to store the state in. Unlike the folder
        // field and the mode box, it does not ask for one.
        QVERIFY(w.autoOpen->isChecked());
        QVERIFY(w.app.platform.shown.isEmpty());
        QVERIFY(!w.main->document().isModified());
    }

    void pickingATransferModeWithoutAHostAsksForOne() {
        MainWindowDriver w;
        w.mode->setFocus();
        QTest::keyClick(w.mode, Qt::Key_Down);
        QCOMPARE(w.app.platform.messages(), QStringList{kSelectHost});
        // Down would have moved the box to entry 0; the refusal must put it back to none.
        QCOMPARE(w.mode->currentIndex(), -1);
        QVERIFY(!w.main->document().isModified());
    }

    void browseNeedsAHost() {
        MainWindowDriver w;
        QTest::mouseClick(w.app.control<QPushButton>("Button9"), Qt::LeftButton);
        QCOMPARE(w.app.platform.messages(), QStringList{kSelectHost});
        // No recorded title means the picker was not opened: the host is checked for first.
        QVERIFY(w.app.platform.browseTitles.isEmpty());
    }

    void browseOpensOnReciveFilesAndStoresTheChosenFolder() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        auto* browse = w.app.control<QPushButton>("Button9");

        QTest::mouseClick(browse, Qt::LeftButton); // cancelled
        QVERIFY(!w.main->document().isModified());
        QVERIFY(w.folder->text().isEmpty());

        w.app.platform.setNextFolder("/home/user/ダウンロード");
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(w.app.platform.browseTitles,
                 (QStringList{"フォルダを選択してください", "フォルダを選択してください"}));
        // Index 1 is the second pick. If there was no second pick, value() returns an empty
        // string, so the comparison fails instead of reading past the end.
        QCOMPARE(w.app.platform.folderPreselections.value(1), w.app.programPath() + "/ReciveFiles");
        QCOMPARE(w.folder->text(), QStringLiteral("/home/user/ダウンロード"));
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QStringLiteral("/home/user/ダウンロード"));
        QVERIFY(w.main->document().isModified());
    }

    void browseRefusesAFolderTheRecordCannotHold() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        // This path is 260 bytes, too long for the record, although 250 bytes fit. The next one is
        // short but has a character with no CP932 form. Each click takes one of the two folders,
        // and each must give a message and leave field and record empty.
        w.app.platform.setNextFolder("/" + QString(259, 'x'));
        w.app.platform.setNextFolder(QStringLiteral("/tmp/😀"));
        auto* browse = w.app.control<QPushButton>("Button9");
        QTest::mouseClick(browse, Qt::LeftButton);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(w.app.platform.messages().size(), 2);
        QVERIFY(w.folder->text().isEmpty());
        QVERIFY(TestHosts::text(w.main->document().hosts()[0].LocalDirectry).isEmpty());
        QVERIFY(!w.main->document().isModified());
    }

    void anExceptionInAClickHandlerIsShownAndTheProgramGoesOn() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        // Nothing is told about this object: creating it after the driver is enough to make it the
        // platform in use, which is why the message is looked up here and not in w.app.platform.
        FailingPicker failing;
        QTest::mouseClick(w.app.control<QPushButton>("Button9"), Qt::LeftButton);
        QCOMPARE(failing.messages(), QStringList{"picker failed"});
        // The next event is handled as usual.
        W::clickRow(w.hosts, 0);
        QCOMPARE(w.main->SelectedHostIndex(), 0);
    }

    void clearAllEmptiesEverythingButKeepsTheState() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B"});
        TestHosts::change(w.main,
                          [](tpconf::HostList& hosts) { TestHosts::addFiles(hosts[1], {"f"}); });
        W::clickRow(w.hosts, 1);
        // The folder text and the check box are set in code, without the key or mouse release that
        // would store them, so only the widgets change.
        w.folder->setText("x");
        TestHosts::markModified(w.main->document());
        w.autoOpen->setChecked(true);

        w.main->ClearAll();

        QCOMPARE(w.main->document().hosts().count(), 0);
        QCOMPARE(w.hosts->rowCount(), 0);
        QCOMPARE(w.files->rowCount(), 0);
        QCOMPARE(w.exts->rowCount(), 0);
        QVERIFY(w.folder->text().isEmpty());
        QCOMPARE(w.mode->currentIndex(), -1);
        // The check box, the remembered host index and the modified flag are left alone; the
        // hosts, the three lists, the folder text and the mode are emptied.
        QVERIFY(w.autoOpen->isChecked());
        QCOMPARE(w.main->document().lastHostIndex(), 1);
        QVERIFY(w.main->document().isModified());
    }
};

// Supplies main(), including the application object that widgets need. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(HostListTest)
#include "HostListTest.moc"
