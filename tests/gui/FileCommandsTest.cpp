/*
 * Drives the Open, Save, Save As, New and Exit commands of the main window and checks what they
 * leave behind. A test typically puts hosts in the document, sets the answers and file names the
 * fake platform will hand back, runs the command, and compares the document, the files on disk and
 * the recorded questions, messages and file requests. Answers and names must be set before the
 * command runs, because the command asks for them while it is running. Two tests install the
 * desktop platform instead, to work real file dialogs, and put the fake one back before comparing.
 * Each test builds its own fixture, so none depends on another having run.
 */
#include "AppFixture.h"
#include "HostDataFile.h"
#include "MainWindowDriver.h"
#include "ModalDialogs.h"
#include "QtPlatform.h"
#include "SampleHosts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <cstring>

namespace {

// These texts are compared whole with what the platform recorded, so a change of wording in the
// program has to be made here too. The second one is only the tail of a message: the tests put the
// full path in front of it.
const QString kQuestion = QStringLiteral("設定は変更されています。保存しますか?");
const QString kNotTidepull = QStringLiteral("はタイドプルのファイルではありません");
const QString kNoHostData = QStringLiteral("ホストデータがありません");

using Answer = tpconf::Platform::Answer;
using SaveOutcome = TfrmMain::SaveOutcome;

// Hosts the user is editing, on screen, with the given unsaved-changes mark.
void edit(AppFixture& app, const QStringList& names, bool modified) {
    // The reset replaces the hosts but is expected to keep the document's file name. Tests that
    // need a named document therefore load a file first and call this afterwards, and later still
    // find the loaded name. An empty list of names skips the display calls, as there is no host 0
    // to show.
    tpconf::HostList hosts;
    SampleHosts::fill(hosts, names);
    app.main->document().reset(std::move(hosts));
    if (!app.main->document().hosts().isEmpty()) {
        app.main->ShowHostList();
        app.main->ShowHost(0);
    }
    // Marked last, after the reset and the display calls, so that nothing done here to set up the
    // hosts can change the mark the test asked for.
    if (modified) {
        TestHosts::markModified(app.main->document());
    }
}

// Reads the file back from disk, independently of the document under test. The result of the load
// is dropped, so a file that is not there simply gives an empty list; a test that has to tell a
// missing file from one without hosts must check for the file itself.
QStringList fileHosts(const QString& path) {
    tpconf::HostList hosts;
    tpconf::HostDataFile::load(path, hosts, nullptr);
    return SampleHosts::names(hosts);
}

QString salvageQuestion(int count) {
    return QStringLiteral("読み取れた %1 件のホストを、名前のない新しいファイルとして開きますか?")
        .arg(count);
}

// A path that cannot be opened gives the same empty array as an empty file. Comparisons before and
// after a command still work for a missing file: if the command created one with contents, the
// arrays would differ.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Open and Save As must offer the same filter, suffix and starting folder, so both are checked
// here. A failing QCOMPARE returns from this helper only: the failure is recorded, but the calling
// test runs on to its next line.
void checkHostDataDialog(const FakePlatform::FileRequest& request, const QString& folder) {
    QCOMPARE(request.options.filter, QStringLiteral("タイドプルホストデータ|*.TPD"));
    QCOMPARE(request.options.defaultSuffix, QStringLiteral("TPD"));
    QCOMPARE(request.options.initialFolder, folder);
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one with the
// same name plus "_data". QFETCH looks columns up by name and type, so a renamed or retyped column
// has to be changed in both slots.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Only the last extension of the file name itself counts, in any case. "x.tpd.bak" ends in
    // "bak" and is refused, and "dir.tpd/x" is refused because its only dot belongs to the folder.
    void openAcceptsTpdInAnyCaseOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("x.tpd") << "x.tpd" << true;
        QTest::newRow("X.Tpd") << "X.Tpd" << true;
        QTest::newRow("x.TPD") << "x.TPD" << true;
        QTest::newRow("x.tpd.bak") << "x.tpd.bak" << false;
        QTest::newRow("x.txt") << "x.txt" << false;
        QTest::newRow("no extension") << "x" << false;
        QTest::newRow("dot in the folder name only") << "dir.tpd/x" << false;
    }
    void openAcceptsTpdInAnyCaseOnly() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        AppFixture app;
        edit(app, {QStringLiteral("Editing")}, false);
        const QString path = app.programPath() + QLatin1Char('/') + name;
        // Needed for the row "dir.tpd/x", whose folder does not exist yet; without it the file
        // could not be written.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Each row gets the same valid contents, so a refusal can only come from the name and not
        // from what is in the file.
        QVERIFY(SampleHosts::writeFile(path, {QStringLiteral("First"), QStringLiteral("Second")}));
        app.platform.setNextFileName(path);

        app.main->Open1Click();

        QCOMPARE(app.platform.fileRequests.size(), 1);
        QVERIFY(!app.platform.fileRequests[0].save);
        checkHostDataDialog(app.platform.fileRequests[0], app.programPath());
        // The document was set up without unsaved changes, so opening must not ask about saving,
        // whether the name is accepted or not.
        QVERIFY(app.platform.questions().isEmpty());
        if (accepted) {
            QVERIFY(app.platform.messages().isEmpty());
            QCOMPARE(SampleHosts::names(app.main->document().hosts()),
                     QStringList({"First", "Second"}));
            QCOMPARE(app.main->document().fileName(), path);
            QCOMPARE(app.main->SelectedHostIndex(), 0);
            QCOMPARE(app.main->document().lastHostIndex(), 0);
        } else {
            QCOMPARE(app.platform.messages(), QStringList{path + kNotTidepull});
            QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"Editing"});
            QVERIFY(app.main->document().fileName().isEmpty());
        }
        QVERIFY(!app.main->document().isModified());
    }

    void openOfAFileWithoutHostsEmptiesTheLists() {
        AppFixture app;
        edit(app, {QStringLiteral("Editing")}, false);
        const QString path = app.programPath() + QStringLiteral("/empty.TPD");
        QVERIFY(SampleHosts::writeFile(path, {}));
        app.platform.setNextFileName(path);
        app.main->Open1Click();
        // A file with no hosts is a valid file, not a failure: nothing is shown, the document
        // takes its name, and the selection becomes -1 because there is no row left to select.
        QVERIFY(app.platform.shown.isEmpty());
        QCOMPARE(app.main->document().hosts().count(), 0);
        QCOMPARE(app.main->SelectedHostIndex(), -1);
        QCOMPARE(app.main->document().fileName(), path);
        QVERIFY(!app.main->document().isModified());
    }

    // The hosts used to be emptied before the file was read: a damaged or unreadable file
    // threw away unsaved work without a word. A damaged file that still holds whole hosts
    // offers them; No leaves everything as it was.
    void openFailureLeavesTheEditingStateAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("afterwards"); // questions after the message
        QTest::newRow("truncated") << "truncated"
                                   << "ファイルが壊れています" << QStringList{salvageQuestion(1)};
        QTest::newRow("nothing whole") << "nothing whole"
                                       << "ファイルが壊れています" << QStringList();
        QTest::newRow("missing") << "missing"
                                 << "" << QStringList();
        QTest::newRow("directory") << "directory"
                                   << "" << QStringList();
    }
    void openFailureLeavesTheEditingStateAlone() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(QStringList, afterwards);
        AppFixture app;
        const QString old = app.programPath() + QStringLiteral("/old.TPD");
        QVERIFY(SampleHosts::writeFile(old, {QStringLiteral("Old")}));
        // Loaded first so that the document has a file name; the call after it then swaps the
        // hosts but not the name. The two differ on purpose, so the checks can tell an untouched
        // document from one that was reloaded from old.TPD.
        QVERIFY(app.main->document().load(old, nullptr)); // the file being edited
        edit(app, {QStringLiteral("Edited"), QStringLiteral("Second")}, true);
        // Selects the second host because the setup leaves 0 selected. A failed open that fell
        // back to the first row would go unnoticed if 0 were the expected value.
        app.main->ShowHost(1);

        const QString path = app.programPath() + QStringLiteral("/broken.TPD");
        if (kind == QLatin1String("truncated")) {
            QVERIFY(SampleHosts::writeFile(path, {QStringLiteral("A"), QStringLiteral("B")}));
            QFile file(path);
            // The cut falls within the second host: A stays whole and B does not, which is why
            // this row expects the offer to name 1 host.
            QVERIFY(file.resize(file.size() - 100));
        } else if (kind == QLatin1String("nothing whole")) {
            QVERIFY(SampleHosts::writeFile(path, {QStringLiteral("A")}));
            QFile file(path);
            // A single missing byte already makes the only host incomplete. With no whole host to
            // offer, the message is not followed by a question.
            QVERIFY(file.resize(file.size() - 1));
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        }
        // No to the unsaved-changes question lets the command go on without saving. With Cancel it
        // would stop there and the broken file would never be read.
        app.platform.setNextAnswer(Answer::No);
        app.platform.setNextFileName(path);

        const QByteArray before = fileBytes(path);

        app.main->Open1Click();

        QCOMPARE(app.platform.questions(), QStringList{kQuestion} + afterwards);
        const QStringList messages = app.platform.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(path + QStringLiteral("を開けませんでした。\n")),
                 qPrintable(messages[0]));
        // Everything after the first line break must hold some text: the message has to give a
        // reason under the line that names the file. The exact wording is checked only for the
        // rows that supply one.
        QVERIFY(messages[0].section(QLatin1Char('\n'), 1).size() > 0);
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
        QCOMPARE(SampleHosts::names(app.main->document().hosts()),
                 QStringList({"Edited", "Second"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QCOMPARE(app.main->document().fileName(), old);
        QVERIFY(app.main->document().isModified());
        QCOMPARE(fileBytes(path), before);
    }

    // Yes opens the whole hosts of a damaged file as a new list without a file name, so
    // that saving asks for one and the damaged file, which still holds what could not be
    // read, is never written over.
    void openOfADamagedFileOffersItsWholeHostsAsANewFile() {
        MainWindowDriver w;
        const QString old = w.app.programPath() + QStringLiteral("/old.TPD");
        QVERIFY(SampleHosts::writeFile(old, {QStringLiteral("Old")}));
        QVERIFY(w.main->document().load(old, nullptr));
        w.main->ShowHostList();
        w.main->ShowHost(0);
        const QString path = w.app.programPath() + QStringLiteral("/broken.TPD");
        QVERIFY(SampleHosts::writeFile(
            path, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        {
            QFile file(path); // cut inside the last host's extensions
            QVERIFY(file.resize(file.size() - 10));
        }
        // Kept for the comparison at the end, which shows that neither opening the file nor the
        // two saves after it changed a byte.
        const QByteArray damaged = fileBytes(path);
        w.app.platform.setNextFileName(path);
        w.app.platform.setNextAnswer(Answer::Yes);

        w.app.control<QAction>("Open1")->trigger();

        // Exactly two, in this order: the message that the open failed, then the offer. The
        // document had no unsaved changes, so the question about saving must not appear among
        // them. Three hosts were written and the last was cut, hence the 2 in the offer.
        QCOMPARE(w.app.platform.shown.size(), 2);
        QCOMPARE(w.app.platform.shown[0].kind, FakePlatform::Shown::Message);
        QVERIFY(w.app.platform.shown[0].text.startsWith(path +
                                                        QStringLiteral("を開けませんでした。\n")));
        QCOMPARE(w.app.platform.shown[1].kind, FakePlatform::Shown::Question);
        QCOMPARE(w.app.platform.shown[1].text, salvageQuestion(2));
        QCOMPARE(w.app.platform.shown[1].caption, QStringLiteral("Tidepull!"));
        QCOMPARE(w.app.platform.shown[1].buttons, tpconf::Platform::Buttons::YesNo);
        QCOMPARE(SampleHosts::names(w.main->document().hosts()), QStringList({"A", "B"}));
        QCOMPARE(MainWindowDriver::column(w.hosts), QStringList({"A", "B"}));
        QCOMPARE(w.main->SelectedHostIndex(), 0);
        // The rescued hosts exist only in memory, so the document counts as modified although the
        // user typed nothing; otherwise closing would drop them without a question. Undo must be
        // empty as well, since these hosts replace the old list as a newly opened file does.
        QVERIFY(w.main->document().fileName().isEmpty());
        QVERIFY(w.main->document().isModified());
        QVERIFY(!w.main->document().undoStack()->canUndo());

        // Save asks for a name, as for any new list; the damaged file stays as it was.
        w.app.platform.clear();
        // No file name has been set since the last one was used, so the dialog counts as
        // cancelled. The request is recorded, but nothing is written and the hosts stay unsaved.
        // The clearing just before lets the count start again from zero.
        w.app.control<QAction>("Save1")->trigger();
        QCOMPARE(w.app.platform.fileRequests.size(), 1);
        QVERIFY(w.app.platform.fileRequests[0].save);
        QVERIFY(w.main->document().isModified());
        const QString saved = w.app.programPath() + QStringLiteral("/rescued.TPD");
        w.app.platform.setNextFileName(saved);
        w.app.control<QAction>("Save1")->trigger();
        QVERIFY(w.app.platform.messages().isEmpty());
        QCOMPARE(fileHosts(saved), QStringList({"A", "B"}));
        QCOMPARE(w.main->document().fileName(), saved);
        QVERIFY(!w.main->document().isModified());
        QCOMPARE(fileBytes(path), damaged);
    }

    // Open used to discard unsaved work without asking.
    void openAsksBeforeDiscardingUnsavedWork_data() {
        // The last column is what current.TPD holds on disk afterwards. Cancel and No leave "Old"
        // there, and Yes on a named document writes "Edited" before the other file is opened. In
        // the last row the document has no name, Save As is cancelled, and so the open is called
        // off too.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("hasFileName");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("currentFileAfter");
        QTest::newRow("Cancel") << Answer::Cancel << true << false << QStringList{"Old"};
        QTest::newRow("No") << Answer::No << true << true << QStringList{"Old"};
        QTest::newRow("Yes saves first") << Answer::Yes << true << true << QStringList{"Edited"};
        QTest::newRow("Yes, Save As cancelled") << Answer::Yes << false << false << QStringList{};
    }
    void openAsksBeforeDiscardingUnsavedWork() {
        QFETCH(Answer, answer);
        QFETCH(bool, hasFileName);
        QFETCH(bool, opens);
        QFETCH(QStringList, currentFileAfter);
        AppFixture app;
        const QString current = app.programPath() + QStringLiteral("/current.TPD");
        const QString other = app.programPath() + QStringLiteral("/other.TPD");
        QVERIFY(SampleHosts::writeFile(current, {QStringLiteral("Old")}));
        QVERIFY(SampleHosts::writeFile(other, {QStringLiteral("Other")}));
        if (hasFileName) {
            QVERIFY(app.main->document().load(current, nullptr));
        } else {
            // The unnamed document must not find this file on disk: the row expects no hosts at
            // this path, so a save that wrongly went there would show up.
            QFile::remove(current);
        }
        edit(app, {QStringLiteral("Edited")}, true);
        app.platform.setNextAnswer(answer);
        // File names are handed out in the order they are set. The cancelled Save As has to come
        // before the name for the open dialog, or Save As would be given other.TPD.
        if (!hasFileName) {
            app.platform.setNextFileName(QString()); // the Save As dialog is cancelled
        }
        app.platform.setNextFileName(other);

        app.main->Open1Click();

        QCOMPARE(app.platform.questions(), QStringList{kQuestion});
        QCOMPARE(app.platform.shown[0].caption, QStringLiteral("Tidepull!"));
        QCOMPARE(app.platform.shown[0].buttons, tpconf::Platform::Buttons::YesNoCancel);
        QCOMPARE(fileHosts(current), currentFileAfter);
        if (opens) {
            QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"Other"});
            QCOMPARE(app.main->document().fileName(), other);
            QVERIFY(!app.main->document().isModified());
        } else {
            QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"Edited"});
            QVERIFY(app.main->document().isModified());
            // For Cancel there are no requests at all and the loop passes over nothing. For Yes
            // with a cancelled Save As there is the one save request, and an open request after it
            // would mean that the command had gone on.
            for (const auto& request : app.platform.fileRequests) {
                QVERIFY(request.save); // the open dialog never showed
            }
        }
    }

    void saveWithoutFileNameRunsSaveAsThenSavesInPlace() {
        AppFixture app;
        edit(app, {QStringLiteral("A")}, true);
        // The dialog hands back the final name, with the default suffix it added.
        const QString path = app.programPath() + QStringLiteral("/typed.TPD");
        app.platform.setNextFileName(path);

        QCOMPARE(app.main->Save1Click(), SaveOutcome::Written);
        QCOMPARE(app.platform.fileRequests.size(), 1);
        QVERIFY(app.platform.fileRequests[0].save);
        checkHostDataDialog(app.platform.fileRequests[0], app.programPath());
        QCOMPARE(app.main->document().fileName(), path);
        QVERIFY(!app.main->document().isModified());
        QCOMPARE(fileHosts(path), QStringList{"A"});

        // The document has a name by now, so this save must go straight to the file. The request
        // count stays at 1 while the file grows from A to A and B.
        app.main->document().addHost(SampleHosts::make(QStringLiteral("B")));
        QCOMPARE(app.main->Save1Click(), SaveOutcome::Written);
        QCOMPARE(app.platform.fileRequests.size(), 1); // no second dialog
        QCOMPARE(fileHosts(path), QStringList({"A", "B"}));
        QVERIFY(!app.main->document().isModified());
        QVERIFY(app.platform.shown.isEmpty());
    }

    // Ctrl+S and Ctrl+Shift+S save from the main window, as in every editor.
    void saveKeysSaveFromTheMainWindow() {
        MainWindowDriver w;
        edit(w.app, {QStringLiteral("A")}, true);
        // Qt delivers shortcuts only in the active window, so the key presses below would do
        // nothing before the window system has activated it. They are sent to the host list and
        // not to the window, which shows that the shortcuts work while a child control has the
        // focus.
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        const QString path = w.app.programPath() + QStringLiteral("/keys.TPD");
        w.app.platform.setNextFileName(path);
        // Not yet named: Ctrl+S asks for a name first.
        QTest::keyClick(w.hosts, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.app.platform.fileRequests.size(), 1);
        QCOMPARE(fileHosts(path), QStringList{"A"});
        QVERIFY(!w.main->document().isModified());

        w.main->document().addHost(SampleHosts::make(QStringLiteral("B")));
        QTest::keyClick(w.hosts, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.app.platform.fileRequests.size(), 1); // written in place
        QCOMPARE(fileHosts(path), QStringList({"A", "B"}));

        const QString other = w.app.programPath() + QStringLiteral("/other.TPD");
        w.app.platform.setNextFileName(other);
        QTest::keyClick(w.hosts, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.app.platform.fileRequests.size(), 2);
        QVERIFY(w.app.platform.fileRequests[1].save);
        // Save As moves the document to the new file, so a later Ctrl+S would write other.TPD and
        // no longer keys.TPD.
        QCOMPARE(w.main->document().fileName(), other);
        QCOMPARE(fileHosts(other), QStringList({"A", "B"}));
        QVERIFY(w.app.platform.shown.isEmpty());
    }

    // The desktop's own save dialog adds ".TPD" to a name typed without an extension.
    void saveAsThroughTheRealDialogAddsTheExtension() {
        AppFixture app;
        tpconf::QtPlatform desktop;
        // The platform is one shared instance, so it has to be pointed back at the fake as soon as
        // the command returns. The desktop object is local and declared after the fixture, so it
        // is destroyed first, and the instance must not refer to it by then.
        tpconf::Platform::setInstance(&desktop);
        edit(app, {QStringLiteral("A")}, true);
        // Registered before the command starts, because the command does not return while its
        // dialog is open; the function runs from inside the dialog's event loop.
        OnNextModal([](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            // Both names belong to widgets inside Qt's own file dialog. The lookups work only
            // while Qt draws the dialog itself; a native dialog of the desktop has no such
            // children.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(name && buttons);
            QTest::keyClicks(name, QStringLiteral("typed"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        const SaveOutcome outcome = app.main->As1Click();
        tpconf::Platform::setInstance(&app.platform);
        QCOMPARE(outcome, SaveOutcome::Written);
        const QString path = app.programPath() + QStringLiteral("/typed.TPD");
        QCOMPARE(app.main->document().fileName(), path);
        QCOMPARE(fileHosts(path), QStringList{"A"});
    }

    // The desktop's own open dialog lists host data files whatever the case of their
    // extension, and nothing else.
    void theRealOpenDialogListsEveryCaseOfTpd() {
        AppFixture app;
        tpconf::QtPlatform desktop;
        tpconf::Platform::setInstance(&desktop);
        // The files can stay empty because the dialog only lists them and nothing is opened.
        // "e.tpd.bak" is there to catch a filter that looks for the extension anywhere in the name
        // instead of at its end.
        for (const char* name : {"a.TPD", "b.tpd", "c.Tpd", "d.txt", "e.tpd.bak"}) {
            QFile file(app.programPath() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList listed;
        OnNextModal([&listed](QDialog* dialog) {
            auto names = [dialog] { return FileDialogListing(dialog); };
            // The dialog fills its list in the background, so the listing may be empty or partial
            // at first. The check is repeated until three names are there, and only then is the
            // listing taken and the dialog dismissed, which lets the open command return.
            QTRY_COMPARE(names().size(), 3);
            listed = names();
            dialog->reject();
        });
        app.main->Open1Click();
        tpconf::Platform::setInstance(&app.platform);
        QCOMPARE(listed, QStringList({"a.TPD", "b.tpd", "c.Tpd"}));
    }

    void saveAndSaveAsWithoutHostsWriteNothing() {
        AppFixture app;
        // Marked although there are no hosts, so the check further down can show that a refused
        // save does not clear the mark.
        TestHosts::markModified(app.main->document());
        QCOMPARE(app.main->Save1Click(), SaveOutcome::NothingToSave);
        QCOMPARE(app.main->As1Click(), SaveOutcome::NothingToSave);
        QCOMPARE(app.platform.messages(), QStringList({kNoHostData, kNoHostData}));
        QVERIFY(app.platform.fileRequests.isEmpty());
        QVERIFY(app.main->document().isModified());
        QCOMPARE(QDir(app.programPath()).entryList(QDir::Files), QStringList());
    }

    void saveAsRefusesANameThatIsNotTpd() {
        AppFixture app;
        const QString old = app.programPath() + QStringLiteral("/old.TPD");
        QVERIFY(SampleHosts::writeFile(old, {QStringLiteral("Old")}));
        QVERIFY(app.main->document().load(old, nullptr)); // the file being edited
        edit(app, {QStringLiteral("A")}, true);
        const QString path = app.programPath() + QStringLiteral("/x.txt");
        app.platform.setNextFileName(path);
        // The refusal comes after the dialog has closed, from the command's own check of the name.
        // The document keeps its old name, so a later Save still goes to old.TPD.
        QCOMPARE(app.main->As1Click(), SaveOutcome::NotWritten);
        QCOMPARE(app.platform.messages(), QStringList{path + kNotTidepull});
        QCOMPARE(app.main->document().fileName(), old);
        QVERIFY(!QFile::exists(path));
        QVERIFY(app.main->document().isModified());
    }

    // A failed write used to pass for a save: Modified was cleared and Save As took the
    // new name, so the next Save or close went on as if the hosts were safe.
    void saveFailureIsReportedAndChangesNothing_data() {
        // The two Save As rows fail at a new path, and the two others fail while saving in place
        // over old.TPD. In all four the document must keep its old name and its unsaved mark.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("parent is a regular file") << "parent is a file" << true;
        QTest::newRow("a folder in place of the file") << "folder" << true;
        QTest::newRow("read-only folder") << "read-only" << false;
        QTest::newRow("a host the file cannot hold") << "unstorable" << false;
    }
    void saveFailureIsReportedAndChangesNothing() {
        QFETCH(QString, kind);
        QFETCH(bool, saveAs);
        AppFixture app;
        const QString folder = app.programPath() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(folder));
        const QString old = folder + QStringLiteral("/old.TPD");
        QVERIFY(SampleHosts::writeFile(old, {QStringLiteral("Old")}));
        const QByteArray oldBytes = SampleHosts::bytes(old);
        QVERIFY(app.main->document().load(old, nullptr)); // the file being edited
        edit(app, {QStringLiteral("Edited")}, true);

        // The path the error message must begin with. Save in place keeps the old path, and the
        // Save As rows replace it below.
        QString target = old;
        if (kind == QLatin1String("parent is a file")) {
            QFile plain(app.programPath() + QStringLiteral("/plain"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // Nothing can be created below a regular file, so this write fails for any user,
            // whatever the permissions.
            target = plain.fileName() + QStringLiteral("/new.TPD");
        } else if (kind == QLatin1String("folder")) {
            target = app.programPath() + QStringLiteral("/folder.TPD");
            QVERIFY(QDir().mkpath(target));
        } else if (kind == QLatin1String("read-only")) {
            // Without the write bit no file can be created in the folder; the execute bit stays so
            // that the files in it can still be reached.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QFile probe(folder + QStringLiteral("/probe"));
            // Some users, such as root, are not bound by permission bits. If the probe file can be
            // created, the failure this row needs cannot be produced, so the row is skipped, after
            // removing the probe and making the folder writable again.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
                QSKIP("permission bits do not stop this user from writing");
            }
        } else {
            // A name field without its NUL: the file has no room for it.
            TestHosts::change(app.main, [](tpconf::HostList& hosts) {
                std::memset(hosts[0].Name, 'a', sizeof hosts[0].Name);
            });
            TestHosts::markModified(app.main->document());
        }
        if (saveAs) {
            app.platform.setNextFileName(target);
        }

        const SaveOutcome outcome = saveAs ? app.main->As1Click() : app.main->Save1Click();
        // Restored before the first check, because a failing QCOMPARE leaves the function at once
        // and would leave the folder read-only. In the other rows this changes nothing that
        // matters.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);

        QCOMPARE(outcome, SaveOutcome::NotWritten);
        const QStringList messages = app.platform.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(target + QStringLiteral("に保存できませんでした。\n")),
                 qPrintable(messages[0]));
        QVERIFY(messages[0].section(QLatin1Char('\n'), 1).size() > 0);
        QVERIFY(app.main->document().isModified());
        QCOMPARE(app.main->document().fileName(), old);
        // The earlier contents must survive byte for byte: a failed save may not leave the old
        // file shortened or half written.
        QCOMPARE(SampleHosts::bytes(old), oldBytes);
    }

    void newEmptiesEverythingUnlessCancelled_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("emptied");
        // Cancel is set here although no question is expected. If one were asked by mistake, the
        // answer would keep the hosts and the row would fail on that as well.
        QTest::newRow("nothing unsaved") << false << Answer::Cancel << false << true;
        QTest::newRow("Cancel") << true << Answer::Cancel << true << false;
        QTest::newRow("No") << true << Answer::No << true << true;
    }
    void newEmptiesEverythingUnlessCancelled() {
        QFETCH(bool, modified);
        QFETCH(Answer, answer);
        QFETCH(bool, asked);
        QFETCH(bool, emptied);
        AppFixture app;
        const QString path = app.programPath() + QStringLiteral("/a.TPD");
        QVERIFY(SampleHosts::writeFile(path, {QStringLiteral("A")}));
        app.platform.setNextFileName(path);
        // Opened through the command so that hosts, file name and last index are all set
        // beforehand; New then has something to clear in each of them.
        app.main->Open1Click();
        if (modified) {
            TestHosts::markModified(app.main->document());
        }
        app.platform.clear();
        app.platform.setNextAnswer(answer);

        app.main->New1Click();

        QCOMPARE(app.platform.questions().size(), asked ? 1 : 0);
        if (emptied) {
            QCOMPARE(app.main->document().hosts().count(), 0);
            QVERIFY(app.main->document().fileName().isEmpty());
            QVERIFY(!app.main->document().isModified());
            QCOMPARE(app.main->document().lastHostIndex(), -1);
        } else {
            QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"A"});
            QCOMPARE(app.main->document().fileName(), path);
            QVERIFY(app.main->document().isModified());
        }
    }

    // Yes in the question used to go on whatever Save did, so a cancelled Save As, a
    // refused name or a failed write lost the changes the user had asked to keep.
    void yesThatWritesNothingCallsOffCloseAndNew_data() {
        // Yes only lets the command go on if the save was written or there was nothing to save.
        // That is why the rows without hosts expect it to go on, though nothing is written there
        // either.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("saveAsName"); // empty: the Save As dialog is cancelled
        QTest::addColumn<bool>("hasHosts");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("close, Save As cancelled") << "close"
                                                  << "" << true << false;
        QTest::newRow("close, name refused") << "close"
                                             << "x.txt" << true << false;
        QTest::newRow("close, write failed") << "close"
                                             << "folder.TPD" << true << false;
        QTest::newRow("close, nothing to save") << "close"
                                                << "" << false << true;
        QTest::newRow("New, Save As cancelled") << "New"
                                                << "" << true << false;
        QTest::newRow("New, nothing to save") << "New"
                                              << "" << false << true;
        QTest::newRow("Exit, Save As cancelled") << "Exit"
                                                 << "" << true << false;
    }
    void yesThatWritesNothingCallsOffCloseAndNew() {
        QFETCH(QString, command);
        QFETCH(QString, saveAsName);
        QFETCH(bool, hasHosts);
        QFETCH(bool, goesOn);
        AppFixture app;
        // Made in every row but chosen only by "write failed". The name ends in ".TPD" and so
        // passes the check of the extension; the write then fails because a folder is in the way.
        QVERIFY(QDir().mkpath(app.programPath() + QStringLiteral("/folder.TPD")));
        edit(app, hasHosts ? QStringList{QStringLiteral("Edited")} : QStringList{}, true);
        app.platform.setNextAnswer(Answer::Yes);
        app.platform.setNextFileName(
            saveAsName.isEmpty() ? QString() : app.programPath() + QLatin1Char('/') + saveAsName);

        bool closed = false;
        if (command == QLatin1String("close")) {
            closed = app.main->close();
        } else if (command == QLatin1String("Exit")) {
            app.main->Exit1Click();
            closed = !app.main->isVisible();
        } else {
            app.main->New1Click();
        }

        QCOMPARE(app.platform.questions(), QStringList{kQuestion});
        if (!hasHosts) {
            QCOMPARE(app.platform.messages(), QStringList{kNoHostData});
        }
        if (goesOn) {
            // New leaves the window open, so a document without unsaved changes is the sign that
            // it went on; for close and Exit it is the closed window.
            QVERIFY(command == QLatin1String("New") ? !app.main->document().isModified() : closed);
        } else {
            QVERIFY(!closed);
            QVERIFY(app.main->isVisible());
            QCOMPARE(SampleHosts::names(app.main->document().hosts()), QStringList{"Edited"});
            QVERIFY(app.main->document().isModified());
        }
    }

    void exitClosesAndCancelKeepsTheProgramRunning() {
        AppFixture app;
        edit(app, {QStringLiteral("A")}, true);
        app.platform.setNextAnswer(Answer::Cancel);
        app.main->Exit1Click();
        QVERIFY(app.main->isVisible());
        // Cancel left the unsaved mark in place, so the second Exit has to ask again, which gives
        // two identical questions in all. No then closes the window without saving.
        app.platform.setNextAnswer(Answer::No);
        app.main->Exit1Click();
        QVERIFY(!app.main->isVisible());
        QCOMPARE(app.platform.questions(), QStringList({kQuestion, kQuestion}));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
