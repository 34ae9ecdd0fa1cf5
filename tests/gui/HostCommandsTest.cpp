/*
 * Drives the main window's add, edit, duplicate and delete commands by mouse and keyboard and
 * checks their effect on the document, the tables and the message boxes. A test typically creates
 * a MainWindowDriver, fills the list with start() and then presses a button of frmMain. Add and
 * edit open the shared HostEdit dialog and do not return until it closes, so the steps to take
 * inside it are handed to OnNextModal before the click. Answers to questions are likewise set on
 * the fake platform beforehand. What the callbacks record is compared after the click has
 * returned.
 */
#include "HostEdit.h"
#include "MainWindowDriver.h"
#include "ProgramFolder.h"
#include "SampleHosts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Answer = tpconf::Platform::Answer;

// Presses a main window button by object name. If the command opens a modal dialog, this returns
// after the dialog has closed, so a callback for it has to be in place before the call.
void click(const char* button) {
    QTest::mouseClick(frmMain->findChild<QPushButton*>(QString::fromLatin1(button)),
                      Qt::LeftButton);
}

// Hosts A, B, C ... on screen with the given one shown; nothing unsaved.
void start(MainWindowDriver& w, const QStringList& names, int shown = 0) {
    // The hosts are put in directly and not by the commands under test, so tests can start from an
    // unmodified document and read isModified() as the effect of the command alone. The window
    // does not follow by itself here: the list is filled next, then one host is shown.
    TestHosts::change(w.main,
                      [&names](tpconf::HostList& hosts) { SampleHosts::fill(hosts, names); });
    w.main->ShowHostList();
    w.main->ShowHost(shown);
}

// Searches in HostEdit, not in frmMain, because both have buttons named Button1 and Button2. In
// the dialog they register and cancel; in the main window they add and edit.
QPushButton* dialogButton(const char* name) {
    return HostEdit->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Clears first, because keyClicks inserts at the cursor and would otherwise add to the text the
// dialog was opened with.
void type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Fills in the host "Nu" and presses "登録".
void registerNu() {
    // Fills the four texts that registering demands and leaves the initial directory empty, so a
    // test can check that the field is optional and is stored empty. The dialog must be open when
    // this is called.
    type(HostEdit->Name(), QStringLiteral("Nu"));
    type(HostEdit->Host(), QStringLiteral("ftp.example.jp"));
    type(HostEdit->UserID(), QStringLiteral("anon"));
    type(HostEdit->Password(), QStringLiteral("pw"));
    QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
}

// The order is name, host, user ID, password, initial directory. The expected lists in the add and
// edit tests depend on it.
QStringList editTexts() {
    return {HostEdit->Name()->text(), HostEdit->Host()->text(), HostEdit->UserID()->text(),
            HostEdit->Password()->text(), HostEdit->InitDirectry()->text()};
}

} // namespace

class HostCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void addRegistersANewLastHost() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")});
        // Ticks the box for host A and shows that host again, so that an unticked box during the
        // add proves a reset and not merely a default state.
        TestHosts::change(app.main, [](tpconf::HostList& hosts) { hosts[0].AutoOpen = 1; });
        app.main->ShowHost(0);
        // Texts left over from an earlier showing must not carry into an add.
        HostEdit->Name()->setText(QStringLiteral("old"));

        QString caption;
        QStringList textsShown;
        QString folderShown;
        // Starts as true, the opposite of what is expected, so the test also fails if the callback
        // never runs.
        bool boxShown = true;
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            textsShown = editTexts();
            // The folder and the check box belong to the main window. They are read while the
            // dialog is open, to show that the add command has already set them for a new host
            // behind it.
            folderShown = w.folder->text();
            boxShown = w.autoOpen->isChecked();
            registerNu();
        });
        click("Button1");

        QCOMPARE(caption, QStringLiteral("ホストの追加"));
        QCOMPARE(textsShown, QStringList(5, QString()));
        QCOMPARE(folderShown, app.programPath());
        QVERIFY(!boxShown);
        QVERIFY(!HostEdit->isVisible());

        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "B", "Nu"}));
        const tpconf::HostRecord& added = app.main->document().hosts()[2];
        QCOMPARE(TestHosts::text(added.Host), QStringLiteral("ftp.example.jp"));
        QCOMPARE(TestHosts::text(added.UserID), QStringLiteral("anon"));
        QCOMPARE(TestHosts::text(added.Password), QStringLiteral("pw"));
        QCOMPARE(TestHosts::text(added.InitDirectry), QString());
        QCOMPARE(TestHosts::text(added.LocalDirectry), app.programPath());
        QCOMPARE(added.AutoOpen, 0);
        QCOMPARE(added.TransMode, 0);
        QCOMPARE(added.Files.count(), 0);
        QCOMPARE(added.Exts.count(), 21);
        // The dialog's index and the window's selection must both have moved to the new host: two
        // hosts were there, so it gets index 2.
        QCOMPARE(HostEdit->EditIndex, 2);

        QCOMPARE(w.hosts->rowCount(), 3);
        QCOMPARE(MainWindowDriver::column(w.hosts).value(2), QStringLiteral("Nu"));
        QCOMPARE(app.main->SelectedHostIndex(), 2);
        QCOMPARE(app.main->document().lastHostIndex(), 2);
        QCOMPARE(w.folder->text(), app.programPath());
        QVERIFY(!w.autoOpen->isChecked());
        QCOMPARE(w.mode->currentText(), QStringLiteral("BAINARY"));
        QCOMPARE(w.files->rowCount(), 0);
        QCOMPARE(w.exts->rowCount(), 21);
        QVERIFY(app.main->document().isModified());
        QVERIFY(app.platform.shown.isEmpty());
    }

    // A program folder the record cannot hold must not make adding impossible: the new
    // host then starts without a local folder.
    void addWorksWhenTheProgramFolderDoesNotFitTheRecord_data() {
        // The first path fails on its é, which Shift-JIS cannot express, although it is short. The
        // second is plain ASCII but 1 + 300 = 301 bytes long.
        QTest::addColumn<QString>("programFolder");
        QTest::newRow("no Shift-JIS form") << QStringLiteral("/opt/josé/TPConf");
        QTest::newRow("longer than 259 bytes") << QStringLiteral("/") + QString(300, QChar('d'));
    }
    void addWorksWhenTheProgramFolderDoesNotFitTheRecord() {
        QFETCH(QString, programFolder);
        MainWindowDriver w;
        AppFixture& app = w.app;
        // The override is global, so it is set before the click and put back straight after it.
        // That comes ahead of the checks because a failing check leaves the function at once and
        // would carry the odd folder into the next test.
        tpconf::ProgramFolder::setOverride(programFolder);
        OnNextModal([&](QDialog*) { registerNu(); });
        click("Button1");
        tpconf::ProgramFolder::setOverride(app.programPath());
        QVERIFY(!HostEdit->isVisible());
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"Nu"}));
        QCOMPARE(TestHosts::text(app.main->document().hosts()[0].LocalDirectry), QString());
        QVERIFY(app.platform.shown.isEmpty());
    }

    // Enter on a focused button presses it, as in the dialogs.
    void enterOnAFocusedButtonPressesIt() {
        MainWindowDriver w;
        start(w, {QStringLiteral("A")});
        // Duplicate suits this test because it works without a dialog: a second "A" in the list is
        // enough to show that the key pressed the button.
        auto* duplicate = frmMain->findChild<QPushButton*>(QStringLiteral("Button3"));
        duplicate->setFocus();
        QTest::keyClick(duplicate, Qt::Key_Return);
        QCOMPARE(SampleHosts::names(w.app.main->document().hosts()), QStringList({"A", "A"}));
    }

    // Only the first empty text is reported, in the order of the edits; blanks count as
    // a text and are stored as typed.
    void registerChecksTheFourTextsInOrder() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        QStringList messages;
        QList<bool> openAfter;
        // Each round presses the button first and fills one edit afterwards, so press number n
        // finds the first n - 1 texts filled and must complain about the nth. The fifth press,
        // after the loop, finds all four and registers.
        OnNextModal([&](QDialog* dialog) {
            const std::pair<QLineEdit*, QString> steps[] = {
                {HostEdit->Name(), QStringLiteral("  ")},
                {HostEdit->Host(), QStringLiteral("h")},
                {HostEdit->UserID(), QStringLiteral("u")},
                {HostEdit->Password(), QStringLiteral("p")},
            };
            for (const auto& [edit, text] : steps) {
                QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
                messages << app.platform.lastMessage();
                openAfter << dialog->isVisible();
                QTest::keyClicks(edit, text);
            }
            QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
        });
        click("Button1");

        QCOMPARE(messages,
                 QStringList({"名称が入力されていません", "ホスト名が入力されていません",
                              "ユーザーIDが入力されていません", "パスワードが入力されていません"}));
        QCOMPARE(openAfter, QList<bool>({true, true, true, true}));
        // Four messages for five presses: the last one went through silently. The name checked
        // next is the two blanks typed in the first round, neither trimmed nor refused.
        QCOMPARE(app.platform.messages().size(), 4);
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"  "});
        QVERIFY(app.main->document().isModified());
    }

    void addCancelledChangesNothing_data() {
        QTest::addColumn<bool>("rowSelected");
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("row selected, キャンセル") << true << false;
        QTest::newRow("row selected, close box") << true << true;
        QTest::newRow("no row selected") << false << false;
    }
    void addCancelledChangesNothing() {
        QFETCH(bool, rowSelected);
        QFETCH(bool, byCloseBox);
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")}, 1);
        // The selection is cleared after the host has been shown, so the details of B are still on
        // screen when the add command starts.
        if (!rowSelected) {
            w.hosts->clearSelection();
        }
        OnNextModal([&](QDialog* dialog) {
            QTest::keyClicks(HostEdit->Name(), QStringLiteral("typed"));
            // Closing the window and pressing the cancel button must come to the same result,
            // although they reach the dialog by different ways.
            if (byCloseBox) {
                dialog->close();
            } else {
                QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
            }
        });
        click("Button1");

        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "B"}));
        QVERIFY(!app.main->document().isModified());
        // Expected for each data row, also where the selection was cleared before the add. The
        // folder check below is what tells the two cases apart.
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        // With a row selected the host is shown again; without one the details keep what
        // the add command put there.
        QCOMPARE(w.folder->text(), rowSelected ? QStringLiteral("/tmp/B") : app.programPath());
    }

    // The Part reset an edited host's transfer mode to binary on every registration, so
    // changing only a password silently dropped the ASCII setting.
    void editKeepsTheHostsModeListsAndPlace() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Both values differ from those a newly added host gets, which are 0 and 0. A registration
        // that fell back to the defaults would therefore show up below.
        TestHosts::change(app.main, [](tpconf::HostList& hosts) {
            hosts[1].TransMode = 1;
            hosts[1].AutoOpen = 1;
        });
        app.main->ShowHost(1);
        QCOMPARE(w.mode->currentText(), QStringLiteral("ASCII"));

        QString caption;
        QStringList textsShown;
        QString stars;
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            textsShown = editTexts();
            // displayText() gives what is drawn and text() what is held, so this shows six stars
            // for the six letters of "secret" while textsShown still contains the password itself.
            stars = HostEdit->Password()->displayText();
            type(HostEdit->Password(), QStringLiteral("changed"));
            QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
        });
        click("Button2");

        QCOMPARE(caption, QStringLiteral("ホストの編集"));
        QCOMPARE(textsShown, QStringList({"B", "B.example.jp", "user", "secret", "/pub"}));
        QCOMPARE(stars, QStringLiteral("******"));
        const tpconf::HostRecord& host = app.main->document().hosts()[1];
        QCOMPARE(TestHosts::text(host.Password), QStringLiteral("changed"));
        QCOMPARE(host.TransMode, 1);
        QCOMPARE(host.AutoOpen, 1);
        QCOMPARE(TestHosts::text(host.LocalDirectry), QStringLiteral("/tmp/B"));
        // The lists are not part of the dialog, so registering must write the edited texts into
        // the existing record and leave its file and its 21 extension entries in place.
        QCOMPARE(host.Files.count(), 1);
        QCOMPARE(host.Exts.count(), 21);
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "B", "C"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QCOMPARE(w.mode->currentText(), QStringLiteral("ASCII"));
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/B"));
        QVERIFY(app.main->document().isModified());
    }

    void editCancelledChangesNothing() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")}, 1);
        OnNextModal([&](QDialog*) {
            // The name is really changed in the dialog before the cancel, so the check of the list
            // shows that the typed text was thrown away.
            type(HostEdit->Name(), QStringLiteral("renamed"));
            QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
        });
        click("Button2");
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "B"}));
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/B"));
        QVERIFY(!app.main->document().isModified());
    }

    void commandsWithoutASelectedHostSaySo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << "Button2"
                              << "編集するホストを選択してください";
        QTest::newRow("duplicate") << "Button3"
                                   << "複製するホストを選択してください";
        QTest::newRow("delete") << "Button4"
                                << "削除するホストを選択してください";
    }
    void commandsWithoutASelectedHostSaySo() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A")});
        // A host exists and was shown, but no row is selected. The commands must go by the
        // selection and not fall back on the host shown last.
        w.hosts->clearSelection();
        click(button.toLatin1().constData());
        QCOMPARE(app.platform.messages(), QStringList{message});
        // For delete this means the missing selection is noticed before the confirmation is asked.
        // The other two commands have no question to ask in this case.
        QVERIFY(app.platform.questions().isEmpty());
        QCOMPARE(app.main->document().hosts().count(), 1);
        QVERIFY(!app.main->document().isModified());
    }

    void duplicateMakesASeparateCopy() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")});
        click("Button3");
        // The copy goes right after the host it copies.
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "A", "B"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QCOMPARE(w.hosts->rowCount(), 3);
        QVERIFY(app.main->document().isModified());
        const tpconf::HostRecord& copy = app.main->document().hosts()[1];
        QCOMPARE(TestHosts::text(copy.Files[0].FileName), QStringLiteral("A.zip"));
        // Takes a copy of the entry, changes it and hands it back through the document, addressed
        // as host 1, entry 0. Host 0 must keep "A.zip", which fails if the duplicate shares its
        // file list with the original.
        tpconf::FileEntry file = copy.Files[0];
        SampleHosts::put(file.FileName, QStringLiteral("changed.zip"));
        QVERIFY(app.main->document().editFile(1, 0, file));
        tpconf::ExtEntry ext = copy.Exts[0];
        // Flipping the bit gives a different value whichever one was there. Both hosts started
        // with equal entries, so they must differ afterwards if the extension lists are separate.
        ext.Binary ^= 1;
        QVERIFY(app.main->document().editExt(1, 0, ext));
        QCOMPARE(TestHosts::text(app.main->document().hosts()[0].Files[0].FileName),
                 QStringLiteral("A.zip"));
        QVERIFY(app.main->document().hosts()[0].Exts[0].Binary != copy.Exts[0].Binary);
    }

    // The host that moves into the freed place is shown: without B, C takes index 1. When the last
    // one goes, nothing follows, so the selection steps back from 2 to 1.
    void deleteAsksThenShowsTheNextHost_data() {
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("middle") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"} << 1;
        QTest::newRow("last") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"} << 1;
        QTest::newRow("first") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"} << 0;
    }
    void deleteAsksThenShowsTheNextHost() {
        QFETCH(QStringList, hosts);
        QFETCH(int, selected);
        QFETCH(QStringList, left);
        QFETCH(int, shownAfter);
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, hosts, selected);
        // The answer has to be set before the click, since the question is asked and answered
        // while the click is being handled.
        app.platform.setNextAnswer(Answer::Ok);
        click("Button4");

        QCOMPARE(app.platform.shown.size(), 1);
        // The question names the host, so for the "middle" row it must begin with "B". A wrong
        // name here would mean the user confirms the deletion of another host than the one
        // removed.
        QCOMPARE(app.platform.shown[0].text,
                 hosts[selected] + QStringLiteral("を削除します\nよろしいですか？"));
        QCOMPARE(app.platform.shown[0].caption, QStringLiteral("Tidepull!"));
        QCOMPARE(app.platform.shown[0].buttons, tpconf::Platform::Buttons::OkCancel);
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), left);
        QCOMPARE(w.hosts->rowCount(), left.size());
        QCOMPARE(app.main->SelectedHostIndex(), shownAfter);
        // The sample hosts have folders named after them, so the folder on screen tells whose
        // details are shown. This would catch a window that moved its selection but kept the
        // deleted host's details.
        QCOMPARE(w.folder->text(), QStringLiteral("/tmp/") + left[shownAfter]);
        QVERIFY(app.main->document().isModified());
    }

    void deleteDeclinedChangesNothing() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")}, 1);
        app.platform.setNextAnswer(Answer::Cancel);
        click("Button4");
        // Checks that the question was really asked. Without this the test would also pass if the
        // command did nothing at all.
        QCOMPARE(app.platform.questions().size(), 1);
        QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList({"A", "B"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QVERIFY(!app.main->document().isModified());
    }

    void deleteOfTheOnlyHostEmptiesTheWindow() {
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A")});
        // Ticks the box and shows the host again, so that the unticked box after the delete proves
        // the details were cleared.
        TestHosts::change(app.main, [](tpconf::HostList& hosts) { hosts[0].AutoOpen = 1; });
        app.main->ShowHost(0);
        app.platform.setNextAnswer(Answer::Ok);
        click("Button4");

        QCOMPARE(app.main->document().hosts().count(), 0);
        QCOMPARE(w.hosts->rowCount(), 0);
        QCOMPARE(w.files->rowCount(), 0);
        QCOMPARE(w.exts->rowCount(), 0);
        QVERIFY(w.folder->text().isEmpty());
        // The folder edit is emptied but stays enabled, and the mode box goes to index -1, meaning
        // no entry, rather than to the first mode.
        QVERIFY(w.folder->isEnabled());
        QVERIFY(!w.autoOpen->isChecked());
        QCOMPARE(w.mode->currentIndex(), -1);
        // Unlike a delete that leaves other hosts behind, emptying the list is expected to leave
        // the document unmodified, with the last host index back at 0.
        QVERIFY(!app.main->document().isModified());
        QCOMPARE(app.main->document().lastHostIndex(), 0);
    }

    // A double click on a row edits that host; beside the rows, where no row stays
    // selected, it adds one.
    void doubleClickEditsOrAdds_data() {
        QTest::addColumn<bool>("onRow");
        QTest::newRow("on a row") << true;
        QTest::newRow("beside the rows") << false;
    }
    void doubleClickEditsOrAdds() {
        QFETCH(bool, onRow);
        MainWindowDriver w;
        AppFixture& app = w.app;
        start(w, {QStringLiteral("A"), QStringLiteral("B")});
        const QPoint point =
            onRow ? MainWindowDriver::rowCenter(w.hosts, 1) : MainWindowDriver::besideRows(w.hosts);
        QString caption;
        // An add is expected to show an empty name, which a default QString would match even if no
        // dialog came up. The starting value rules that out.
        QString name = QStringLiteral("unset");
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            name = HostEdit->Name()->text();
            // The dialog is cancelled in both cases, so the host count must still be 2 at the end.
            // Which command ran is told by the caption and the name alone.
            QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
        });
        // The event goes to the viewport because a table receives its mouse events there, and the
        // point is taken in the viewport's coordinates.
        QTest::mouseDClick(w.hosts->viewport(), Qt::LeftButton, {}, point);

        QCOMPARE(caption, onRow ? QStringLiteral("ホストの編集") : QStringLiteral("ホストの追加"));
        QCOMPARE(name, onRow ? QStringLiteral("B") : QString());
        QCOMPARE(app.main->document().hosts().count(), 2);
    }

    // A host data file counts hosts in one byte: a 256th host could be entered but never
    // saved. Add and Duplicate refuse it before any work goes into it.
    void aHostBeyond255IsRefused_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "Button1";
        QTest::newRow("duplicate") << "Button3";
    }
    void aHostBeyond255IsRefused() {
        QFETCH(QString, button);
        MainWindowDriver w;
        AppFixture& app = w.app;
        QStringList names;
        // Creates hosts "0" to "254", which is 255 in all, the largest count one byte can hold.
        // The next one is the first to be refused.
        for (int i = 0; i < 255; ++i) {
            names << QString::number(i);
        }
        start(w, names);
        // For add, the refusal must come before the dialog, so nobody fills in a host in vain.
        // Duplicate opens no dialog anyway; for it, the message and the unchanged count are the
        // checks that matter.
        const bool dialogOpened = ShowsDialog([&] { click(button.toLatin1().constData()); });

        QVERIFY(!dialogOpened);
        QCOMPARE(app.platform.messages(), QStringList{"登録できるホストは255件までです"});
        QCOMPARE(app.main->document().hosts().count(), 255);
        QVERIFY(!app.main->document().isModified());
    }
};

QTEST_MAIN(HostCommandsTest)
#include "HostCommandsTest.moc"
