/*
 * Starts the main window in a fresh AppFixture for each test and compares what it shows with
 * literal expected values: places, captions, fonts, columns, tab order, menus, help windows and
 * the questions it asks. kPlacements holds the designed layout and serves both the test of single
 * controls and the one that grows the window and shrinks it back. Tests of closing talk to the
 * fixture's platform double, whose answer has to be set before the window is asked to close. Two
 * tests use tpconf::QtPlatform directly instead, and handle the real message boxes through
 * OnNextModal, which has to be armed before the call that opens the box.
 */
#include "AppFixture.h"
#include "QtPlatform.h"
#include "ReportListView.h"
#include "TestHosts.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// One control's expected state, found by object name. Tests that only compare places leave the
// caption null.
struct Placement {
    const char* name;
    // Left, top, width and height, as QRect takes them and relative to the client area. A control
    // may reach past the edges: Panel1 runs from -8 to 632 in a client area 517 wide.
    int x, y, w, h;
    const char* caption; // nullptr when the control has none to check
};

// Every control of the main window, at its designed place in the client area.
const Placement kPlacements[] = {
    {"Panel1", -8, 0, 640, 2, nullptr},
    {"Panel2", 8, 8, 177, 25, "現在の登録ホスト"},
    {"ListViewHost", 8, 40, 249, 113, nullptr},
    {"Button1", 8, 160, 57, 20, "追加"},
    {"Button2", 72, 160, 57, 20, "編集"},
    {"Button3", 136, 160, 57, 20, "複製"},
    {"Button4", 200, 160, 57, 20, "削除"},
    {"Panel5", 8, 184, 177, 25, "拡張子設定"},
    {"Label1", 8, 220, 113, 15, "標準の転送モード"},
    {"TransMode", 128, 216, 97, 23, nullptr},
    {"ListViewEXT", 8, 240, 249, 121, nullptr},
    {"Button10", 8, 368, 57, 20, "追加"},
    {"Button11", 72, 368, 57, 20, "編集"},
    {"Button12", 136, 368, 57, 20, "複製"},
    {"Button13", 199, 368, 58, 20, "削除"},
    {"Panel4", 264, 8, 177, 25, "ファイル保存フォルダー"},
    {"LocalDirectry", 264, 40, 249, 23, nullptr},
    {"Button9", 438, 72, 73, 25, "参照"},
    {"CheckBox1", 264, 112, 241, 17, "ダウンロード後自動的にこのフォルダを開く"},
    {"Panel3", 264, 184, 177, 25, "ダウンロード対象ファイル"},
    {"ListViewFile", 264, 216, 249, 145, nullptr},
    {"Button5", 264, 368, 57, 20, "追加"},
    {"Button6", 328, 368, 57, 20, "編集"},
    {"Button7", 392, 368, 57, 20, "複製"},
    {"Button8", 456, 368, 57, 20, "削除"},
};

// Reads the caption from whichever kind of control shows one. A check box is a QAbstractButton
// too, so CheckBox1 takes the same branch as the push buttons.
QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    // Other kinds have no caption here, so a row of kPlacements that gives one for such a control
    // fails instead of passing unchecked.
    return QString();
}

} // namespace

// QTest runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table for the test it is named after. The class has no members, so no test
// depends on what an earlier one left behind.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Only the index travels through the test table. Each control becomes a row under its own
    // name, so one misplaced control is reported by name and the others are still checked.
    void everyControlSitsAtItsDesignedPlace_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kPlacements)); ++i) {
            QTest::newRow(kPlacements[i].name) << i;
        }
    }
    void everyControlSitsAtItsDesignedPlace() {
        QFETCH(int, row);
        const Placement& p = kPlacements[row];
        AppFixture app;
        auto* w = app.control<QWidget>(p.name);
        // A renamed or absent control stops the row here, with its name in the report, before the
        // pointer is used.
        QVERIFY2(w, p.name);
        // geometry() is relative to the parent. Unless the parent is the central widget itself,
        // the coordinates compared next would not be client coordinates.
        QCOMPARE(w->parentWidget(), app.main->centralWidget());
        QCOMPARE(w->geometry(), QRect(p.x, p.y, p.w, p.h));
        if (p.caption) {
            // The table's captions are narrow literals holding Japanese text, so they are decoded
            // as UTF-8 before the comparison.
            QCOMPARE(captionOf(w), QString::fromUtf8(p.caption));
        }
    }

    // Checks the designed size, then a window asked to be too small, then a larger one, then the
    // designed size again, all on the same window, so that each resize starts from the state the
    // last one left.
    void clientAreaStartsFourPixelsBeyondButton8AndMayGrow() {
        AppFixture app;
        QWidget* client = app.main->centralWidget();
        QCOMPARE(client->size(), QSize(517, 392));
        const QRect b8 = app.control<QWidget>("Button8")->geometry();
        // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1: Button8 ends
        // at 456 + 57 - 1 = 512, and 512 + 1 + 4 = 517. In height it is 368 + 20 - 1 = 387, and
        // 387 + 1 + 4 = 392.
        QCOMPARE(client->width(), b8.right() + 1 + 4);
        QCOMPARE(client->height(), b8.bottom() + 1 + 4);
        // The menu bar sits above the client area.
        QCOMPARE(client->y(), app.main->menuBar()->geometry().bottom() + 1);

        // The designed size is the smallest.
        const QSize designed = app.main->size();
        QCOMPARE(app.main->minimumSize(), designed);
        // The maximum has to stay well above the designed width, or the growth checked below could
        // be capped.
        QVERIFY(app.main->maximumSize().width() > 4000);
        // Asks for less than the minimum; the window has to end up at the designed size all the
        // same. A resize may take effect only after events are handled, so the result is waited
        // for here and after the later resizes.
        app.main->resize(designed - QSize(60, 40));
        QTRY_COMPARE(app.main->size(), designed);

        // Larger, the lists take the room: half of the width for each column, half of the
        // height for the host list and half for the lists below it (101 = 50 + 51,
        // 81 = 40 + 41). Buttons and details keep their places next to their list.
        app.main->resize(designed + QSize(101, 81));
        // The menu bar keeps its height, so the client area gains exactly what the window gained:
        // 517 + 101 = 618 and 392 + 81 = 473. Waiting for this size also keeps the places below
        // from being read too early.
        QTRY_COMPARE(client->size(), QSize(618, 473));
        // ListViewHost becomes 249 + 50 = 299 wide and 113 + 40 = 153 high. What lies below it
        // moves down 40, and ListViewEXT takes the other 41, 121 + 41 = 162, so Button10 moves the
        // full 81, from 368 to 449. The right column starts 50 later, at 314, and its list takes
        // 51, 249 + 51 = 300. Button9 keeps to the right edge, 438 + 101 = 539, while Button8
        // moves only with its column, 456 + 50 = 506.
        const Placement grown[] = {
            {"Panel1", -8, 0, 741, 2, nullptr},
            {"Panel2", 8, 8, 177, 25, nullptr},
            {"ListViewHost", 8, 40, 299, 153, nullptr},
            {"Button1", 8, 200, 57, 20, nullptr},
            {"Button4", 200, 200, 57, 20, nullptr},
            {"Panel5", 8, 224, 177, 25, nullptr},
            {"Label1", 8, 260, 113, 15, nullptr},
            {"TransMode", 128, 256, 97, 23, nullptr},
            {"ListViewEXT", 8, 280, 299, 162, nullptr},
            {"Button10", 8, 449, 57, 20, nullptr},
            {"Button13", 199, 449, 58, 20, nullptr},
            {"Panel4", 314, 8, 177, 25, nullptr},
            {"LocalDirectry", 314, 40, 300, 23, nullptr},
            {"Button9", 539, 72, 73, 25, nullptr},
            {"CheckBox1", 314, 112, 241, 17, nullptr},
            {"Panel3", 314, 224, 177, 25, nullptr},
            {"ListViewFile", 314, 256, 300, 186, nullptr},
            {"Button5", 314, 449, 57, 20, nullptr},
            {"Button8", 506, 449, 57, 20, nullptr},
        };
        for (const Placement& p : grown) {
            QCOMPARE(app.control<QWidget>(p.name)->geometry(), QRect(p.x, p.y, p.w, p.h));
        }

        // Back at the designed size, everything is where it was designed.
        app.main->resize(designed);
        QTRY_COMPARE(client->size(), QSize(517, 392));
        // All of kPlacements is compared again, because an odd pixel from the uneven halves that
        // stayed behind would shift the controls a little with each resize.
        for (const Placement& p : kPlacements) {
            QCOMPARE(app.control<QWidget>(p.name)->geometry(), QRect(p.x, p.y, p.w, p.h));
        }
    }

    // No host has been added, so the details have nothing to show: the mode box holds its two
    // items with none chosen, which is index -1, and the folder box is empty and disabled.
    void controlsStartEmptyWithTheDesignedSettings() {
        AppFixture app;
        QCOMPARE(app.main->windowTitle(), QStringLiteral("Tidepull！ [ダウンロードホストの設定]"));
        QCOMPARE(app.main->pos(), QPoint(270, 198)); // no layout settings file yet
        auto* mode = app.control<QComboBox>("TransMode");
        QCOMPARE(mode->count(), 2);
        QCOMPARE(mode->itemText(0), QStringLiteral("BAINARY"));
        QCOMPARE(mode->itemText(1), QStringLiteral("ASCII"));
        QCOMPARE(mode->currentIndex(), -1);
        QVERIFY(!mode->isEditable());
        auto* folder = app.control<QLineEdit>("LocalDirectry");
        QVERIFY(!folder->isEnabled());
        QVERIFY(folder->text().isEmpty());
        QVERIFY(!app.control<QCheckBox>("CheckBox1")->isChecked());

        QCOMPARE(app.main->font().pixelSize(), 15);
        // The order of the families matters, as the second is used where the first is not
        // installed. value() gives an empty string past the end, so a shorter list fails the
        // comparison instead of being read out of range.
        QCOMPARE(app.main->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(app.main->font().families().value(1), QStringLiteral("IPAPGothic"));
        // These controls set a smaller font of their own; the ones in the next loop have the
        // window's 15 pixels. Panel3 belongs to the second group, unlike the other three coloured
        // panels.
        for (const char* name : {"ListViewHost", "ListViewFile", "ListViewEXT", "Panel2", "Panel4",
                                 "Panel5", "CheckBox1"}) {
            QCOMPARE(app.control<QWidget>(name)->font().pixelSize(), 12);
        }
        for (const char* name : {"Panel3", "Label1", "Button1", "TransMode", "LocalDirectry"}) {
            QCOMPARE(app.control<QWidget>(name)->font().pixelSize(), 15);
        }
        const struct {
            const char* panel;
            QColor colour;
        } panels[] = {{"Panel2", QColor(253, 202, 244)},
                      {"Panel3", QColor(169, 234, 250)},
                      {"Panel4", QColor(249, 252, 184)},
                      {"Panel5", QColor(190, 252, 184)}};
        for (const auto& p : panels) {
            auto* panel = app.control<QLabel>(p.panel);
            // A label paints its palette's Window colour only when it fills its own background, so
            // the right colour in the palette would not be enough to make it visible.
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->palette().color(QPalette::Window), p.colour);
            QCOMPARE(panel->frameShape(), QFrame::Box);
        }
    }

    // Columns are compared in order with their captions and widths, then the behaviour that all
    // three lists have in common.
    void listsHaveTheirColumnsAndBehaviour() {
        AppFixture app;
        const struct {
            const char* list;
            QStringList captions;
            QList<int> widths;
        } lists[] = {
            {"ListViewHost", {"名称", "ホスト名", "ユーザーＩＤ"}, {80, 80, 128}},
            {"ListViewEXT",
             {"拡張子", "ファイルの種類", "モード", "文字コード変換"},
             {64, 120, 80, 112}},
            {"ListViewFile", {"ファイル名"}, {373}},
        };
        for (const auto& l : lists) {
            auto* view = app.control<ReportListView>(l.list);
            QVERIFY(view);
            // The count is checked first, so the loop over the captions covers every column and an
            // additional one cannot go unnoticed.
            QCOMPARE(view->columnCount(), l.captions.size());
            for (int c = 0; c < l.captions.size(); ++c) {
                QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), l.captions[c]);
                QCOMPARE(view->columnWidth(c), l.widths[c]);
            }
            QVERIFY(view->showGrid());
            QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(view->horizontalHeader()->isVisible());
            QVERIFY(view->dragEnabled());
            // Selected rows keep their colour when the window is not the active one, so the user
            // still sees what is selected while another window is in front.
            QCOMPARE(view->palette().color(QPalette::Inactive, QPalette::Highlight),
                     view->palette().color(QPalette::Active, QPalette::Highlight));
        }
    }

    // Follows the focus chain from Button1 and notes the controls of the list in the order they
    // are first met. The chain also holds disabled widgets, so LocalDirectry is found although it
    // is disabled while no host is shown and the Tab key would pass over it.
    void tabOrderFollowsTheDesign() {
        AppFixture app;
        const QStringList expected{"Button1",      "Button2",     "Button3",  "Button5",
                                   "Button6",      "Button7",     "Button8",  "LocalDirectry",
                                   "Button9",      "ListViewEXT", "Button10", "Button11",
                                   "Button12",     "Button13",    "Button4",  "ListViewFile",
                                   "ListViewHost", "CheckBox1",   "TransMode"};
        QStringList seen;
        QWidget* w = app.control<QWidget>("Button1");
        // The chain is a ring without an end. The guard stops the walk when an expected control is
        // not in it; the list then stays short and the comparison fails instead of the test
        // hanging.
        for (int guard = 0; guard < 500 && seen.size() < expected.size(); ++guard) {
            // Widgets that are not in the list, such as the inner parts of the lists, are passed
            // over, and a name is taken only once.
            if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) {
                seen << w->objectName();
            }
            w = w->nextInFocusChain();
        }
        QCOMPARE(seen, expected);
    }

    void menusComeInOrderWithTheirAccessKeys() {
        AppFixture app;
        const QList<QAction*> menus = app.main->menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), QStringLiteral("ファイル(&F)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(menus[2]->text(), QStringLiteral("ツール(&T)"));
        QCOMPARE(menus[3]->text(), QStringLiteral("ヘルプ(&H)"));
        // Writes a menu as one line per entry, "name=text", or "-" and the name for a separator. A
        // separator without a name becomes a bare "-", so the groups are compared along with the
        // items.
        auto texts = [](QMenu* menu) {
            QStringList t;
            for (QAction* a : menu->actions()) {
                t << (a->isSeparator() ? "-" + a->objectName() : a->objectName() + "=" + a->text());
            }
            return t;
        };
        QCOMPARE(texts(menus[0]->menu()),
                 (QStringList{"New1=新規作成(&N)", "Open1=開く(&O)", "Save1=上書き保存(&S)",
                              "As1=別名で保存(&A)", "Import1=他のソフトから取り込み(&I)...",
                              "History1=履歴(&H)...", "-N1", "Exit1=終了(&X)"}));
        QCOMPARE(texts(menus[1]->menu()),
                 (QStringList{"Undo1=元に戻す(&U)",
                              "Redo1=やり直し(&R)",
                              "-N3",
                              "Cut1=切り取り(&T)",
                              "Copy1=コピー(&C)",
                              "Paste1=貼り付け(&P)",
                              "-",
                              "Add1=追加(&A)...",
                              "EditRow1=編集(&E)...",
                              "Duplicate1=複製(&I)",
                              "Delete1=削除(&X)",
                              "SelectAll1=すべて選択(&L)",
                              "BulkChange1=選択したホストを一括変更(&B)...",
                              "-",
                              "Find1=ホストの検索(&F)...",
                              "FindNext1=次を検索(&N)",
                              "FindPrevious1=前を検索(&V)",
                              "-N4",
                              "MoveUp1=上へ移動(&M)",
                              "MoveDown1=下へ移動(&D)"}));
        QCOMPARE(texts(menus[2]->menu()), QStringList{"Verify1=サーバーで確認(&V)..."});
        QCOMPARE(texts(menus[3]->menu()), (QStringList{"About=Tidepull！について．．．",
                                                       "CM=宣伝(＾-＾;)", "-N2", "HELP=使用方法"}));
        QCOMPARE(app.control<QAction>("Verify1")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+T")));
        // The help items can be reached through the menu only; the two checks after the loop ask
        // the same of Import1 and Exit1.
        for (QAction* a : menus[3]->menu()->actions()) {
            QVERIFY(a->shortcut().isEmpty());
        }
        QVERIFY(app.control<QAction>("Import1")->shortcut().isEmpty());
        QVERIFY(app.control<QAction>("Exit1")->shortcut().isEmpty());
        // shortcut() would give only the first key. The whole list is compared for undo and redo,
        // so an additional key, or the loss of redo's second one, is noticed.
        QCOMPARE(app.control<QAction>("Undo1")->shortcuts(),
                 QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
        QCOMPARE(app.control<QAction>("Redo1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        const struct {
            const char* action;
            const char* keys;
        } keys[] = {{"New1", "Ctrl+N"},
                    {"Open1", "Ctrl+O"},
                    {"Save1", "Ctrl+S"},
                    {"As1", "Ctrl+Shift+S"},
                    {"Find1", "Ctrl+F"},
                    {"FindNext1", "F3"},
                    {"FindPrevious1", "Shift+F3"},
                    {"MoveUp1", "Alt+Up"},
                    {"MoveDown1", "Alt+Down"}};
        for (const auto& k : keys) {
            QCOMPARE(app.control<QAction>(k.action)->shortcut(),
                     QKeySequence(QString::fromLatin1(k.keys)));
        }
    }

    // Within one menu, an access key picks one item: the menu bar, each of its menus and
    // the lists' context menus, as they are shown.
    void everyMenuHasItsOwnAccessKeys() {
        // A host is added and the window made active first, since the test later opens the context
        // menus with real clicks.
        AppFixture app;
        TestHosts::add(app.main, {"A"});
        app.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.main));
        // The items' texts, read while the menu lives: a context menu goes with its separators.
        const auto textsOf = [](const QList<QAction*>& actions) {
            QStringList texts;
            for (const QAction* a : actions) {
                if (!a->isSeparator()) {
                    texts << a->text();
                }
            }
            return texts;
        };
        // The map starts empty on each call, so keys clash only within one menu: E may open the 編集
        // menu in the menu bar and also pick 編集 inside that menu.
        const auto check = [](const QString& where, const QStringList& texts) {
            QMap<QString, QString> taken;
            for (const QString& text : texts) {
                // mnemonic() turns "ファイル(&F)" into Alt+F and gives an empty sequence for a text
                // without an access key; those items are skipped, or they would all clash with
                // each other.
                const QString key = QKeySequence::mnemonic(text).toString();
                if (key.isEmpty()) {
                    continue;
                }
                QVERIFY2(!taken.contains(key),
                         qPrintable(QStringLiteral("%1: %2 and %3 share %4")
                                        .arg(where, taken.value(key), text, key)));
                // The text is kept with the key so that a clash can be reported with both items.
                taken.insert(key, text);
            }
        };
        check(QStringLiteral("menu bar"), textsOf(app.main->menuBar()->actions()));
        // Each menu of the menu bar, and any menu within one.
        QList<QMenu*> menus;
        for (QAction* a : app.main->menuBar()->actions()) {
            menus << a->menu();
        }
        // The list grows while it is walked, as menus found inside a menu are added to its end. An
        // index stays valid when that happens, where an iterator or a range loop might not.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            // An entry of the menu bar that opens no menu gives a null pointer here.
            QVERIFY(menus[i]);
            check(menus[i]->title(), textsOf(menus[i]->actions()));
            for (QAction* a : menus[i]->actions()) {
                if (a->menu()) {
                    menus << a->menu();
                }
            }
        }
        // The menu bar has four menus, so a count of four after the walk also means that none of
        // them contains another.
        QCOMPARE(menus.size(), 4);

        // The context menus are made as they are asked for: each is read while it shows.
        for (const char* name : {"ListViewHost", "ListViewFile", "ListViewEXT"}) {
            auto* list = app.control<ReportListView>(name);
            // Declared before the timer and therefore destroyed after it, so the timer's function
            // never writes to a string list that is gone.
            QStringList shown;
            QTimer poll;
            poll.setInterval(10);
            // A menu may run its own event loop and hold up the click that opened it. The timer
            // fires inside that loop as well, so it can read the menu and close it, whether or not
            // the click has returned. The texts are copied before the menu closes.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    shown = textsOf(popup->actions());
                    popup->close();
                    poll.stop();
                }
            });
            // Started before the click; afterwards would be too late if the click does not return
            // until the menu is closed.
            poll.start();
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(8, 8));
            QTRY_VERIFY(!shown.isEmpty());
            check(QString::fromLatin1(name), shown);
        }
    }

    // Triggers each item twice. The number of top-level windows then has to be exactly three
    // higher: a second window for an item would make it more, and one that existed beforehand
    // would make it less.
    void helpItemsShowTheirOneWindow() {
        AppFixture app;
        auto item = [&](const char* name) { return app.main->findChild<QAction*>(name); };
        // Each window is created the first time it is chosen, and only then.
        const int windowsBefore = QApplication::topLevelWidgets().size();
        item("About")->trigger();
        item("About")->trigger();
        QVERIFY(frmAbout && frmAbout->isVisible());
        item("HELP")->trigger();
        item("HELP")->trigger();
        QVERIFY(frmHelp && frmHelp->isVisible());
        item("CM")->trigger();
        item("CM")->trigger();
        QVERIFY(frmCM && frmCM->isVisible());
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore + 3);
        // None of the items went through the platform to show a box.
        QVERIFY(app.platform.shown.isEmpty());
    }

    void closeQuestionCancelKeepsTheWindowOpen() {
        AppFixture app;
        TestHosts::markModified(app.main->document());
        // The double answers at once from what was set, so the answer has to be in place before
        // close() is called.
        app.platform.setNextAnswer(tpconf::Platform::Answer::Cancel);
        // close() returns false when the window refuses to close, which is how Cancel shows here.
        QVERIFY(!app.main->close());
        QVERIFY(app.main->isVisible());
        QVERIFY(app.main->document().isModified());
        // Asked exactly once; this also makes reading the first entry below valid.
        QCOMPARE(app.platform.shown.size(), 1);
        QCOMPARE(app.platform.shown[0].text,
                 QStringLiteral("設定は変更されています。保存しますか?"));
        QCOMPARE(app.platform.shown[0].caption, QStringLiteral("Tidepull!"));
        QCOMPARE(app.platform.shown[0].buttons, tpconf::Platform::Buttons::YesNoCancel);

        // The document is still modified after Cancel, so the second close asks again and needs an
        // answer of its own. No lets the window close.
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        QVERIFY(app.main->close());
    }

    // A question or a save that fails keeps the window, and what is unsaved, where it is.
    void aFailingCloseQuestionKeepsTheWindowOpen() {
        // Stands in for a desktop whose question breaks down. The using line keeps the base
        // class's other messageBox overloads visible, which the override would otherwise hide by
        // its name.
        struct FailingQuestion : FakePlatform {
            using FakePlatform::messageBox;
            Answer messageBox(QWidget*, const QString&, const QString&, Buttons, Answer) override {
                throw std::runtime_error("question failed");
            }
        };
        AppFixture app;
        FailingQuestion failing; // installs itself over the fixture's double
        TestHosts::markModified(app.main->document());
        // The exception must not leave close(): it counts as a refusal, and its text is shown as
        // one message through the same platform object.
        QVERIFY(!app.main->close());
        QVERIFY(app.main->isVisible());
        QVERIFY(app.main->document().isModified());
        QCOMPARE(failing.messages(), QStringList{QStringLiteral("question failed")});
        // Locals are destroyed in reverse order, so the failing double goes before the fixture.
        // The fixture's own double is put back while both still exist, so its shutdown does not
        // reach a destroyed object.
        tpconf::Platform::setInstance(&app.platform);
    }

    // Host names and paths go into the boxes as they are, never read as markup.
    void messageBoxesShowTheirTextAsItIs() {
        AppFixture app;
        tpconf::QtPlatform desktop;
        // The text has both tags and a line break, so reading it as markup would change how it
        // looks.
        const QString text = QStringLiteral("<b>srv</b>を削除します\nよろしいですか？");
        // Starts at a value other than the expected one, so the test fails if no box ever appears.
        Qt::TextFormat question = Qt::AutoText;
        QString shown;
        // Armed first, because messageBox() returns only when its box has been answered. Rejecting
        // the box is what makes the answer Cancel.
        OnNextModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            question = box->textFormat();
            shown = box->text();
            box->reject();
        });
        QCOMPARE(desktop.messageBox(app.main, text, QStringLiteral("Tidepull!"),
                                    tpconf::Platform::Buttons::OkCancel),
                 tpconf::Platform::Answer::Cancel);
        QCOMPARE(question, Qt::PlainText);
        QCOMPARE(shown, text);

        // showMessage() has a box of its own to build, so its text format is checked separately.
        Qt::TextFormat notice = Qt::AutoText;
        OnNextModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            notice = box->textFormat();
            box->accept();
        });
        desktop.showMessage(QStringLiteral("<i>x</i>"));
        QCOMPARE(notice, Qt::PlainText);
    }

    // The desktop's question offers the buttons asked for, and Esc gives the answer that
    // changes nothing: Cancel, or No where there is no Cancel.
    void questionsOfferTheirButtonsAndEscChangesNothing_data() {
        using B = tpconf::Platform::Buttons;
        using A = tpconf::Platform::Answer;
        // QFETCH in the test has to name the same types as these columns. The buttons offered are
        // a combination of flags and are kept as an int on both sides.
        QTest::addColumn<B>("buttons");
        QTest::addColumn<int>("offered");
        QTest::addColumn<A>("onEscape");
        QTest::newRow("OK, Cancel")
            << B::OkCancel << int(QMessageBox::Ok | QMessageBox::Cancel) << A::Cancel;
        QTest::newRow("Yes, No") << B::YesNo << int(QMessageBox::Yes | QMessageBox::No) << A::No;
        QTest::newRow("Yes, No, Cancel")
            << B::YesNoCancel << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << A::Cancel;
    }
    void questionsOfferTheirButtonsAndEscChangesNothing() {
        QFETCH(tpconf::Platform::Buttons, buttons);
        QFETCH(int, offered);
        QFETCH(tpconf::Platform::Answer, onEscape);
        AppFixture app;
        tpconf::QtPlatform desktop;
        // No row offers an empty set of buttons, so 0 can only mean that the box was not seen.
        int shown = 0;
        OnNextModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            shown = int(box->standardButtons());
            // Goes through the keyboard rather than reject(), so the box itself has to decide
            // which button Esc stands for.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(
            desktop.messageBox(app.main, QStringLiteral("?"), QStringLiteral("Tidepull!"), buttons),
            onEscape);
        QCOMPARE(shown, offered);
    }

    // The counterpart of the questions above: without changes the window closes at once and
    // nothing is shown.
    void closingUnmodifiedAsksNothing() {
        AppFixture app;
        QVERIFY(app.main->close());
        QVERIFY(app.platform.shown.isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
