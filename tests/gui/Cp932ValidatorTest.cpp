#include "Cp932Validator.h"
#include "FakePlatform.h"
#include "MainWindowDriver.h"
#include "TestHosts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

// An edit limited to ten bytes of CP932, as the dialogs' edits are limited to their fields.
class Cp932ValidatorTest : public QObject {
    Q_OBJECT

private slots:
    // Pasting puts in the head that fits, without half a double-byte character and without
    // what CP932 cannot hold, and beeps when anything was left out.
    void pasteInsertsWhatFits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength"); // 0: the cursor at selectFrom
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("beep");

        QTest::newRow("fits") << "ab" << 2 << 0 << "cd"
                              << "abcd" << 4 << false;
        QTest::newRow("too long: the head") << "" << 0 << 0 << "0123456789abc"
                                            << "0123456789" << 10 << true;
        QTest::newRow("no half character") << "abcde" << 5 << 0 << "あいう"
                                           << "abcdeあい" << 7 << true;
        QTest::newRow("emoji left out") << "ab" << 2 << 0 << "c😀d"
                                        << "abcd" << 4 << true;
        QTest::newRow("into the middle") << "abXY" << 2 << 0 << "123456789"
                                         << "ab123456XY" << 8 << true;
        QTest::newRow("over a selection") << "abcdefghij" << 2 << 3 << "あいう"
                                          << "abあfghij" << 3 << true;
        QTest::newRow("nothing fits") << "0123456789" << 10 << 0 << "x"
                                      << "0123456789" << 10 << true;
        QTest::newRow("emoji over a selection") << "abc" << 1 << 1 << "😀"
                                                << "ac" << 1 << true;
        QTest::newRow("tab and line breaks left out") << "ab" << 2 << 0 << "c\td\r\ne\n"
                                                      << "abcde" << 5 << true;
        QTest::newRow("only a line break") << "ab" << 1 << 0 << "\r\n"
                                           << "ab" << 1 << true;
    }
    void pasteInsertsWhatFits() {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(bool, beep);

        FakePlatform platform;
        QLineEdit edit;
        Cp932Validator::install(&edit, 10);
        edit.show();
        QTest::keyClicks(&edit, before);
        QCOMPARE(edit.text(), before);
        edit.setSelection(selectFrom, selectLength);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), cursor);
        QCOMPARE(platform.beeps, beep ? 1 : 0);
        QVERIFY(edit.isModified());
    }

    // A cut paste (here through the context menu's slot) is one step that Ctrl+Z takes
    // back, with the typing before it kept as its own step.
    void aCutPasteIsOneUndoStep() {
        FakePlatform platform;
        QLineEdit edit;
        Cp932Validator::install(&edit, 10);
        edit.setText(QStringLiteral("set"));
        edit.show();
        QTest::keyClicks(&edit, QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("あいうえお"));
        edit.paste();
        QTRY_COMPARE(edit.text(), QStringLiteral("setabあい"));
        edit.undo();
        QCOMPARE(edit.text(), QStringLiteral("setab"));
        QVERIFY(edit.isModified());
        edit.undo();
        QCOMPARE(edit.text(), QStringLiteral("set"));
        QVERIFY(!edit.isModified());
    }

    // A text the program put there may be longer than the limit: it can be shortened, not
    // lengthened.
    void anOverLongTextCanOnlyShrink() {
        FakePlatform platform;
        QLineEdit edit;
        Cp932Validator::install(&edit, 10);
        edit.setText(QStringLiteral("0123456789abcd"));
        edit.show();
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("0123456789abc"));
        QTest::keyClick(&edit, Qt::Key_X);
        QCOMPARE(edit.text(), QStringLiteral("0123456789abc"));
        QCOMPARE(platform.beeps, 1);
        edit.setSelection(0, 2);
        QTest::keyClick(&edit, Qt::Key_Y);
        QCOMPARE(edit.text(), QStringLiteral("y23456789abc"));
    }

    // The main window's folder field stores what it shows at every key released: a tab or
    // a line break, typed through an input method, sent as a key or pasted, never gets
    // there, and so never into the host's record.
    void theFolderFieldKeepsNoControlCharacters() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A"});
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        MainWindowDriver::clickRow(w.hosts, 0);
        QLineEdit* folder = w.folder;
        folder->setFocus();
        folder->selectAll();
        QTest::keyClick(folder, Qt::Key_Delete);
        QTest::keyClicks(folder, QStringLiteral("C:\\"));

        QKeyEvent controlKey(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                             QStringLiteral("\x01"));
        QApplication::sendEvent(folder, &controlKey);
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("受信\t"));
        QApplication::sendEvent(folder, &composed);
        QTRY_COMPARE(folder->text(), QStringLiteral("C:\\受信"));

        QGuiApplication::clipboard()->setText(QStringLiteral("\tフォルダ\r\n"));
        QTest::keyClick(folder, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(folder->text(), QStringLiteral("C:\\受信フォルダ"));
        QTest::keyClick(folder, Qt::Key_Shift); // a key let go stores the field
        QCOMPARE(TestHosts::text(w.main->document().hosts()[0].LocalDirectry),
                 QStringLiteral("C:\\受信フォルダ"));
        QVERIFY(w.app.platform.beeps >= 2);
    }
};

QTEST_MAIN(Cp932ValidatorTest)
#include "Cp932ValidatorTest.moc"
