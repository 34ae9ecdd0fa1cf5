// The Edit menu: undo and redo of the user's edits, through the keys and the menu.
#include "HostDataCodec.h"
#include "MainWindowDriver.h"
#include "SampleHosts.h"
#include "Screenshot.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <string>

namespace {

using Answer = tpconf::Platform::Answer;
using W = MainWindowDriver;

// The hosts as the host data file holds them, with a fixed key: equal images, equal hosts
// to the byte.
std::string image(const TfrmMain* main) {
    std::string bytes;
    tpconf::HostDataError error;
    if (!tpconf::HostDataCodec::encode(main->document().hosts(),
                                       tpconf::ScrambleKey::FromDraws(1, 2), &bytes, &error)) {
        qFatal("the test hosts cannot be encoded");
    }
    return bytes;
}

// Hosts A, B, C with files and folders, opened; B shown; the window takes keys.
void start(W& w) {
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        SampleHosts::fill(hosts, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TestHosts::addFiles(hosts[1], {QStringLiteral("second.lzh")});
        hosts[1].Exts.removeAt(0);
    });
    w.main->ShowHostList();
    W::clickRow(w.hosts, 1);
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main));
}

QAction* action(W& w, const char* name) {
    return w.app.control<QAction>(name);
}

void click(W& w, const char* button) {
    QTest::mouseClick(w.app.control<QPushButton>(button), Qt::LeftButton);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    // Delete a host, Ctrl+Z: it is back in its place with its files and extensions, shown
    // and selected; Ctrl+Y deletes it again. The menu names the step and greys out what
    // cannot be done.
    void ctrlZBringsADeletedHostBackAndCtrlYDeletesItAgain() {
        W w;
        start(w);
        QVERIFY(!action(w, "Undo1")->isEnabled());
        QVERIFY(!action(w, "Redo1")->isEnabled());
        QCOMPARE(action(w, "Undo1")->text(), QStringLiteral("元に戻す(&U)"));
        const std::string before = image(w.main);

        w.app.platform.setNextAnswer(Answer::Ok);
        click(w, "Button4");
        QCOMPARE(TestHosts::names(w.main), (QStringList{"A", "C"}));
        const std::string after = image(w.main);
        QVERIFY(action(w, "Undo1")->isEnabled());
        QCOMPARE(action(w, "Undo1")->text(), QStringLiteral("元に戻す: ホストの削除(&U)"));
        QCOMPARE(action(w, "Redo1")->text(), QStringLiteral("やり直し(&R)"));

        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(image(w.main), before);
        QCOMPARE(W::column(w.hosts), (QStringList{"A", "B", "C"}));
        QCOMPARE(w.main->SelectedHostIndex(), 1);
        QCOMPARE(W::column(w.files), QStringList({"B.zip", "second.lzh"}));
        QCOMPARE(w.exts->rowCount(), 20);
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/B"));
        QVERIFY(!action(w, "Undo1")->isEnabled());
        QCOMPARE(action(w, "Redo1")->text(), QStringLiteral("やり直し: ホストの削除(&R)"));
        QVERIFY(!w.main->document().isModified());

        QTest::keyClick(w.hosts, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(image(w.main), after);
        QCOMPARE(W::column(w.hosts), (QStringList{"A", "C"}));
        QCOMPARE(w.main->SelectedHostIndex(), 1);
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/C"));
        QVERIFY(w.main->document().isModified());

        // Ctrl+Shift+Z redoes as well.
        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(image(w.main), after);

        // One question, for the deletion itself: undo and redo ask nothing.
        QCOMPARE(w.app.platform.shown.size(), 1);
    }

    // After an undo or redo the lists show the entry the step worked on, in its host.
    void undoShowsTheHostAndRowOfTheStep() {
        W w;
        start(w);
        W::clickRow(w.files, 1);
        w.app.platform.setNextAnswer(Answer::Ok);
        click(w, "Button8");
        QCOMPARE(W::column(w.files), QStringList{"B.zip"});
        W::clickRow(w.hosts, 0); // another host is shown meanwhile

        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.main->SelectedHostIndex(), 1);
        QCOMPARE(W::column(w.files), (QStringList{"B.zip", "second.lzh"}));
        QCOMPARE(w.main->SelectedFileIndex(), 1);

        // Through the menu, as the keys do.
        action(w, "Redo1")->trigger();
        QCOMPARE(W::column(w.files), QStringList{"B.zip"});
        QCOMPARE(w.main->SelectedFileIndex(), 0);
    }

    // Undoing back to the saved state leaves nothing to ask about on closing; undoing a
    // saved edit leaves the hosts unlike the file, which closing then asks about.
    void closingAsksOnlyWhenTheHostsDifferFromTheSavedOnes() {
        W w;
        start(w);
        const QString path = w.app.programPath() + QStringLiteral("/hosts.TPD");
        QVERIFY(w.main->SaveToFile(path, nullptr));

        w.mode->setFocus();
        QTest::keyClick(w.mode, Qt::Key_Down);
        QVERIFY(w.main->document().isModified());
        QTest::keyClick(w.mode, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.mode->currentText(), QStringLiteral("BAINARY"));
        QVERIFY(w.main->FormCloseQuery());
        QVERIFY(w.app.platform.shown.isEmpty());

        QTest::mouseClick(w.autoOpen, Qt::LeftButton, {}, w.autoOpen->rect().center());
        QCOMPARE(w.main->Save1Click(), TfrmMain::SaveOutcome::Written);
        QTest::keyClick(w.autoOpen, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.autoOpen->isChecked());
        QVERIFY(w.main->document().isModified());
        w.app.platform.setNextAnswer(Answer::Cancel);
        QVERIFY(!w.main->FormCloseQuery());
        QCOMPARE(w.app.platform.questions(),
                 QStringList{QStringLiteral("設定は変更されています。保存しますか?")});
    }

    // In the folder field Ctrl+Z first undoes the typing there, as in any edit box; with
    // nothing left to undo there, it undoes the steps, and the keyboard stays in the field.
    // The keys' releases are no typing: what was undone can be redone.
    void ctrlZInTheFolderFieldUndoesTheTypingFirst() {
        W w;
        start(w);
        w.folder->setFocus();
        w.folder->end(false);
        QTest::keyClicks(w.folder, "/x");
        QCOMPARE(TestHosts::text(w.main->document().hosts()[1].LocalDirectry),
                 QStringLiteral("/tmp/B/x"));
        QCOMPARE(w.main->document().undoStack()->count(), 1); // one step for the visit

        QTest::keyClick(w.folder, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/B"));
        QCOMPARE(TestHosts::text(w.main->document().hosts()[1].LocalDirectry),
                 QStringLiteral("/tmp/B"));
        QVERIFY(w.main->document().undoStack()->canUndo());

        QTest::keyClick(w.folder, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.main->document().undoStack()->canUndo());
        QVERIFY(w.main->document().undoStack()->canRedo());
        QVERIFY(w.folder->hasFocus());
        QVERIFY(!w.main->document().isModified());

        QTest::keyClick(w.folder, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w.main->document().isModified());
        QVERIFY(!w.main->document().undoStack()->canRedo());
        QCOMPARE(w.main->document().undoStack()->count(), 1);
        QVERIFY(w.app.platform.shown.isEmpty());
    }

    // Not a check: with TPCONF_SCREENSHOT set to a file name, saves a picture of the main
    // window with the Edit menu open after a host was deleted, for a person to look at.
    void screenshotOfTheEditMenuAfterADeletion() {
        TPCONF_SCREENSHOT_PATH_OR_SKIP(out);
        W w;
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            SampleHosts::fill(hosts, {QStringLiteral("社内サーバー"), QStringLiteral("ミラー"),
                                      QStringLiteral("Backup")});
        });
        w.main->ShowHostList();
        W::clickRow(w.hosts, 1);
        w.app.platform.setNextAnswer(Answer::Ok);
        click(w, "Button4");
        // Mapped and drawn under the window manager before the screen is read.
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));

        auto* edit = w.app.control<QMenu>("Edit1");
        w.main->menuBar()->setActiveAction(edit->menuAction());
        QTRY_VERIFY(edit->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QVERIFY(SaveScreenshot(out, {w.main, edit}));
        edit->close();
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
