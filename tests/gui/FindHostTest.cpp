// Finding a host: the find box, its keys and the Edit menu's find commands, and the lists'
// own search as the user types in them.
#include "HostFind.h"
#include "MainWindowDriver.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

namespace {

using W = MainWindowDriver;

// Five hosts whose texts differ in case and in the width of their characters.
void start(W& w) {
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        const struct {
            const char* name;
            const char* host;
            const char* user;
        } texts[] = {
            {"社内サーバー", "files.example.jp", "tanaka"},
            {"ＦＴＰ倉庫", "ftp.example.com", "SUZUKI"},
            {"ﾃｽﾄ", "test.example.jp", "ftpuser"},
            {"Backup", "backup.example.net", "ｻｰﾊﾞｰ管理"},
            {"ftp mirror", "mirror.example.org", "guest"},
        };
        for (const auto& t : texts) {
            hosts.append(TestHosts::make(QString::fromUtf8(t.name), QString::fromUtf8(t.host),
                                         QString::fromUtf8(t.user)));
        }
    });
    w.main->ShowHostList();
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main));
}

// Opens the find box with Ctrl+F and types the text into it.
THostFind* find(W& w, const QString& text) {
    QTest::keyClick(w.hosts, Qt::Key_F, Qt::ControlModifier);
    THostFind* box = w.main->findBox();
    if (box) {
        TypeText(box->FindText(), text);
    }
    return box;
}

QString status(THostFind* box) {
    return box->Status()->text();
}

} // namespace

class FindHostTest : public QObject {
    Q_OBJECT

private slots:
    void findsWhateverTheCaseAndWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("status");
        QTest::newRow("half-width finds full-width") << "ftp" << 1 << "3 件中 1 件目";
        QTest::newRow("full-width finds half-width") << "ＦＴＰ" << 1 << "3 件中 1 件目";
        QTest::newRow("case") << "FTP" << 1 << "3 件中 1 件目";
        QTest::newRow("user ID in another case") << "suzuki" << 1 << "1 件中 1 件目";
        QTest::newRow("full-width katakana find half-width") << "テスト" << 2 << "1 件中 1 件目";
        QTest::newRow("half-width katakana find full-width") << "ｻｰﾊﾞｰ" << 0 << "2 件中 1 件目";
        QTest::newRow("host name") << "example.jp" << 0 << "2 件中 1 件目";
    }
    void findsWhateverTheCaseAndWidth() {
        QFETCH(QString, text);
        QFETCH(int, shown);
        QFETCH(QString, status);
        W w;
        start(w);
        THostFind* box = find(w, text);
        QVERIFY(box && box->isVisible());
        QCOMPARE(::status(box), status);
        QCOMPARE(w.main->SelectedHostIndex(), shown);
        QCOMPARE(w.main->document().lastHostIndex(), shown);
        QCOMPARE(w.exts->rowCount(), 21); // the host is shown with its lists
        QVERIFY(!w.main->document().isModified());
        QCOMPARE(w.main->document().undoStack()->count(), 0);
    }

    // "ftp" finds hosts 1, 2 and 4.
    void nextAndPreviousGoRoundTheList() {
        W w;
        start(w);
        THostFind* box = find(w, QStringLiteral("ftp"));
        QVERIFY(QTest::qWaitForWindowActive(box));
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(box->FindText(), key, modifiers);
            return QStringLiteral("%1: %2").arg(w.main->SelectedHostIndex()).arg(status(box));
        };
        QCOMPARE(press(Qt::Key_Return), "2: 3 件中 2 件目");
        QCOMPARE(press(Qt::Key_F3), "4: 3 件中 3 件目");
        QCOMPARE(press(Qt::Key_F3), "1: 3 件中 1 件目");
        QCOMPARE(press(Qt::Key_F3, Qt::ShiftModifier), "4: 3 件中 3 件目");
        QCOMPARE(press(Qt::Key_F3, Qt::ShiftModifier), "2: 3 件中 2 件目");
        QTest::mouseClick(box->FindPrevious(), Qt::LeftButton);
        QCOMPARE(w.main->SelectedHostIndex(), 1);

        // Closed, the box keeps its text for the menu's keys, which go from the host
        // selected now, found or not.
        QTest::keyClick(box->FindText(), Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        W::clickRow(w.hosts, 3);
        QTest::keyClick(w.hosts, Qt::Key_F3);
        QCOMPARE(w.main->SelectedHostIndex(), 4);
        QTest::keyClick(w.hosts, Qt::Key_F3);
        QCOMPARE(w.main->SelectedHostIndex(), 1);
        W::clickRow(w.hosts, 3);
        QTest::keyClick(w.hosts, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(w.main->SelectedHostIndex(), 2);
        QCOMPARE(status(box), QStringLiteral("3 件中 2 件目"));
        QVERIFY(!box->isVisible());
        QCOMPARE(w.main->document().undoStack()->count(), 0);
    }

    void noMatchLeavesTheShownHost() {
        W w;
        start(w);
        W::clickRow(w.hosts, 3);
        THostFind* box = find(w, QStringLiteral("qz"));
        QCOMPARE(status(box), QStringLiteral("見つかりません"));
        QCOMPARE(w.main->SelectedHostIndex(), 3);
        QTest::keyClick(box->FindText(), Qt::Key_Return);
        QCOMPARE(w.main->SelectedHostIndex(), 3);
        QCOMPARE(status(box), QStringLiteral("見つかりません"));
        // Emptied, the box says nothing.
        box->FindText()->selectAll();
        QTest::keyClick(box->FindText(), Qt::Key_Backspace);
        QCOMPARE(status(box), QString());
        QVERIFY(!w.main->document().isModified());
    }

    void findNextWithoutATextOpensTheBox() {
        W w;
        start(w);
        QVERIFY(!w.main->findBox());
        w.app.control<QAction>("FindNext1")->trigger();
        QVERIFY(w.main->findBox() && w.main->findBox()->isVisible());
        QCOMPARE(w.main->SelectedHostIndex(), -1);
    }

    // An edit after a find makes its count uncertain: the box says nothing until the next.
    void anEditClearsTheCount() {
        W w;
        start(w);
        THostFind* box = find(w, QStringLiteral("ftp"));
        QCOMPARE(status(box), QStringLiteral("3 件中 1 件目"));
        w.main->document().deleteHost(2);
        QCOMPARE(status(box), QString());
        QTest::keyClick(box->FindText(), Qt::Key_F3);
        QCOMPARE(status(box), QStringLiteral("2 件中 2 件目"));

        // A host renamed is found by its new name.
        tpconf::HostBlock block = w.main->document().hosts()[0].block();
        TestHosts::store(block.Name, QStringLiteral("FTP本社"));
        w.main->document().editHost(0, block);
        QCOMPARE(w.main->SelectedHostIndex(), 0);
        QTest::keyClick(box->FindText(), Qt::Key_F3);
        QCOMPARE(status(box), QStringLiteral("3 件中 2 件目"));
        QCOMPARE(w.main->SelectedHostIndex(), 1);
    }

    // Typing in a list jumps to the next row whose first column starts with the text, in
    // any case, as the list itself searches; a click on another column does not change
    // which column it searches.
    void typingInAListSearchesItsFirstColumn_data() {
        QTest::addColumn<bool>("hostList"); // or the extension list
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        QTest::newRow("prefix, not width") << true << 0 << 0 << "ftp" << 4;
        QTest::newRow("case, round the end") << true << 4 << 0 << "b" << 3;
        // Row 0 shows "ASCII" in the mode column; "bmp" is row 13.
        QTest::newRow("first column only") << false << 0 << 2 << "b" << 13;
    }
    void typingInAListSearchesItsFirstColumn() {
        QFETCH(bool, hostList);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, found);
        W w;
        start(w);
        W::clickRow(w.hosts, 0);
        ReportListView* view = hostList ? w.hosts : w.exts;
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(view->selectedRow(), row);
        QTest::keyClicks(view, typed);
        QCOMPARE(view->currentIndex().row(), found);
        QCOMPARE(view->selectedRow(), found);
    }
};

QTEST_MAIN(FindHostTest)
#include "FindHostTest.moc"
