/*
 * Drives the buttons and double clicks that add, edit, duplicate and delete a host's target files
 * and extension settings, and compares the rows shown with the HostRecord behind them. Each test
 * starts with a new main window, puts a host into its document with addHost() and presses buttons
 * by object name. Where a dialog opens, RunDialog gets one callback that opens it and one that
 * works in it; questions and messages go to the fake platform, which records them and supplies the
 * answers. The selected index and the document's modified flag are checked after the commands.
 */
#include "AppFixture.h"
#include "EXTEdit.h"
#include "EntryTestSupport.h"
#include "FileEdit.h"
#include "HostRecord.h"
#include "MainWindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using tpconf::ExtEntry;
using tpconf::FileEntry;
using tpconf::HostRecord;

namespace {

const QString kSelectHost = QStringLiteral("ホストを選択してください");

} // namespace

class EntryCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowDriver> driver;
    // Points into *driver, so it can be used only between init() and cleanup().
    AppFixture* app = nullptr;

    ReportListView* fileList() const { return driver->files; }
    ReportListView* extList() const { return driver->exts; }
    // Sends a mouse click instead of calling the command, so the link from the button to its
    // command is tested as well.
    void click(const char* button) {
        QTest::mouseClick(app->control<QPushButton>(button), Qt::LeftButton);
    }

    // A host with the given default transfer mode, target files "f0", "f1", ... and the
    // first `exts` of the 21 default extension settings. Short lists leave room below
    // their rows, where a click takes the selection away.
    // `tweak` changes the host further before it is shown.
    const HostRecord& addHost(std::uint8_t transMode = 0, int files = 0, int exts = 21,
                              const std::function<void(HostRecord&)>& tweak = {}) {
        auto host = tpconf::NewHostRecord();
        // Entries go from the end, so those that stay keep their indexes: with exts = 3 rows 0 to
        // 2 remain. A number above the default count adds nothing.
        while (host->Exts.count() > exts) {
            host->Exts.removeAt(host->Exts.count() - 1);
        }
        tpconf::StoreText(host->Name, "host");
        host->TransMode = transMode;
        for (int i = 0; i < files; ++i) {
            auto entry = std::make_unique<FileEntry>();
            tpconf::StoreText(entry->FileName, QStringLiteral("f%1").arg(i).toStdString());
            // Odd rows get 1 and even rows 0, so f1 differs from its neighbours f0 and f2 in the
            // flag as well as in the name.
            entry->FollowLinks = static_cast<std::uint8_t>(i % 2);
            host->Files.append(std::move(entry));
        }
        // Runs after the other settings, so it can override each of them, and before the record is
        // moved into the document.
        if (tweak) {
            tweak(*host);
        }
        // The document has to count as unmodified afterwards: cancelledAddChangesNothing() expects
        // isModified() to be false with only addHost() and cancelled dialogs before it.
        TestHosts::change(app->main,
                          [&host](tpconf::HostList& hosts) { hosts.append(std::move(host)); });
        // The local pointer is empty after the move, so the record is reached through the
        // document. Tests hold the returned reference while commands run and read the results
        // through it, which relies on the record staying where it is.
        const tpconf::HostList& hosts = app->main->document().hosts();
        // The order matters: ShowHostList() leaves no host row selected, so the new host, the last
        // in the list, is shown after it.
        app->main->ShowHostList();
        app->main->ShowHost(hosts.count() - 1);
        return hosts[hosts.count() - 1];
    }

    // A click below the last row takes the selection away.
    static void clickBesideRows(ReportListView* view) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, MainWindowDriver::besideRows(view));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no
    // selection, record or prepared answer passes from one run to the next.
    void init() {
        driver = std::make_unique<MainWindowDriver>();
        app = &driver->app;
    }
    void cleanup() {
        // The fixture goes away with the driver, so the pointer to it is dropped first.
        app = nullptr;
        driver.reset();
    }

    void addTargetFilePresetsTheDialogAndAppends() {
        const HostRecord& host = addHost(0, 2);
        // What an earlier showing left behind must not carry over.
        FileEdit->FileName()->setText(QStringLiteral("left over"));
        FileEdit->RadioButton2()->setChecked(true);
        FileEdit->setWindowTitle(QStringLiteral("ファイルの編集"));

        // The dialog callback only collects values, and the checks follow once it is closed.
        // QCOMPARE and QVERIFY return from the function they stand in, so inside the lambda a
        // failure would not end the test.
        QString caption;
        bool emptyAndIgnore = false;
        QVERIFY(RunDialog([&] { click("Button5"); },
                          [&] {
                              caption = FileEdit->windowTitle();
                              emptyAndIgnore = FileEdit->FileName()->text().isEmpty() &&
                                               FileEdit->RadioButton1()->isChecked();
                              TypeText(FileEdit->FileName(), QStringLiteral("/pub/最新版.zip"));
                              QTest::mouseClick(FileEdit->RadioButton2(), Qt::LeftButton);
                              QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
                          }));
        QCOMPARE(caption, QStringLiteral("ファイルの追加"));
        QVERIFY(emptyAndIgnore);
        QCOMPARE(host.Files.count(), 3);
        // The dialog opened with RadioButton1 checked, so a 1 here shows that the click on
        // RadioButton2 reached the record.
        QCOMPARE(host.Files[2].FollowLinks, 1);
        QCOMPARE(MainWindowDriver::column(fileList()),
                 (QStringList{"f0", "f1", QStringLiteral("/pub/最新版.zip")}));
        // The rows were 0 and 1 before; the appended one is 2 and becomes the selected row.
        QCOMPARE(app->main->SelectedFileIndex(), 2);
        QVERIFY(app->main->document().isModified());
    }

    void editTargetFileChangesTheRowInPlace() {
        const HostRecord& host = addHost(0, 3);
        MainWindowDriver::clickRow(fileList(), 1);
        QString caption, shownName;
        bool followShown = false;
        QVERIFY(RunDialog([&] { click("Button6"); },
                          [&] {
                              caption = FileEdit->windowTitle();
                              shownName = FileEdit->FileName()->text();
                              followShown = FileEdit->RadioButton2()->isChecked();
                              // Without the selection the typed text would be added to the name
                              // already in the field instead of replacing it.
                              FileEdit->FileName()->selectAll();
                              TypeText(FileEdit->FileName(), QStringLiteral("changed"));
                              QTest::mouseClick(FileEdit->RadioButton1(), Qt::LeftButton);
                              QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
                          }));
        QCOMPARE(caption, QStringLiteral("ファイルの編集"));
        QCOMPARE(shownName, QStringLiteral("f1"));
        QVERIFY(followShown); // f1 follows links
        QCOMPARE(MainWindowDriver::column(fileList()), (QStringList{"f0", "changed", "f2"}));
        // The entry started with 1, so the edit had to carry over the radio button as well as the
        // name.
        QCOMPARE(host.Files[1].FollowLinks, 0);
        QCOMPARE(app->main->SelectedFileIndex(), 1);
        QVERIFY(app->main->document().isModified());
    }

    void editExtensionChangesTheRowInPlace() {
        // Binary 1 and ConvOff 0 must show as RadioButton2 and RadioButton3. The dialog then picks
        // the other button of both pairs, so the record has to end with 0 and 1.
        const HostRecord& host = addHost(1, 0, 21, [](HostRecord& h) {
            h.Exts[2].Binary = 1;
            h.Exts[2].ConvOff = 0;
        });
        const ExtEntry& third = host.Exts[2];
        // Taken before the edit, because `third` refers to the live entry, whose name the dialog
        // is about to replace.
        const QString name = NameOf(third);
        app->main->ShowHost(0);
        MainWindowDriver::clickRow(extList(), 2);
        QString caption, shownName;
        bool binaryOn = false;
        QVERIFY(RunDialog([&] { click("Button11"); },
                          [&] {
                              caption = EXTEdit->windowTitle();
                              shownName = EXTEdit->EXTName()->text();
                              binaryOn = EXTEdit->RadioButton2()->isChecked() &&
                                         EXTEdit->RadioButton3()->isChecked();
                              EXTEdit->EXTName()->selectAll();
                              TypeText(EXTEdit->EXTName(), QStringLiteral(".Cab"));
                              QTest::mouseClick(EXTEdit->RadioButton1(), Qt::LeftButton);
                              QTest::mouseClick(EXTEdit->RadioButton4(), Qt::LeftButton);
                              QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
                          }));
        QCOMPARE(caption, QStringLiteral("拡張子の編集"));
        QCOMPARE(shownName, name);
        QVERIFY(binaryOn);
        QCOMPARE(host.Exts.count(), 21);
        // The leading dot typed in .Cab is dropped and the capital letter is kept.
        QCOMPARE(NameOf(host.Exts[2]), QStringLiteral("Cab"));
        QCOMPARE(MainWindowDriver::cell(extList(), 2, 0), QStringLiteral("Cab"));
        QCOMPARE(host.Exts[2].Binary, 0);
        QCOMPARE(host.Exts[2].ConvOff, 1);
        QCOMPARE(app->main->SelectedExtIndex(), 2);
        QVERIFY(app->main->document().isModified());
    }

    void addExtensionPresets_data() {
        QTest::addColumn<int>("transMode");
        QTest::addColumn<bool>("binary");
        QTest::newRow("binary host") << 0 << true;
        QTest::newRow("ASCII host") << 1 << false;
        // Among the modes tested only 0 presets binary; 7 is expected to act like 1.
        QTest::newRow("unknown mode byte") << 7 << false;
    }
    void addExtensionPresets() {
        QFETCH(int, transMode);
        QFETCH(bool, binary);
        const HostRecord& host = addHost(static_cast<std::uint8_t>(transMode));
        // The opposite of every preset, as an earlier edit may have left it.
        EXTEdit->EXTName()->setText(QStringLiteral("old"));
        EXTEdit->RadioButton3()->setChecked(true);
        (binary ? EXTEdit->RadioButton1() : EXTEdit->RadioButton2())->setChecked(true);
        EXTEdit->setWindowTitle(QStringLiteral("拡張子の編集"));

        QString caption;
        bool presets = false;
        QVERIFY(RunDialog([&] { click("Button10"); },
                          [&] {
                              caption = EXTEdit->windowTitle();
                              // RadioButton1 and RadioButton2 form the pair behind Binary,
                              // RadioButton3 and RadioButton4 the pair behind ConvOff. The first
                              // pair follows the host's mode, while RadioButton4 is preset in all
                              // three rows.
                              presets = EXTEdit->EXTName()->text().isEmpty() &&
                                        EXTEdit->RadioButton4()->isChecked() &&
                                        !EXTEdit->RadioButton3()->isChecked() &&
                                        EXTEdit->RadioButton2()->isChecked() == binary &&
                                        EXTEdit->RadioButton1()->isChecked() == !binary;
                              TypeText(EXTEdit->EXTName(), QStringLiteral("iso"));
                              QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
                          }));
        QCOMPARE(caption, QStringLiteral("拡張子の追加"));
        QVERIFY(presets);
        QCOMPARE(host.Exts.count(), 22);
        // The 21 default entries take indexes 0 to 20, so the added one is at 21.
        QCOMPARE(NameOf(host.Exts[21]), QStringLiteral("iso"));
        QCOMPARE(host.Exts[21].Binary, binary ? 1 : 0);
        QCOMPARE(host.Exts[21].ConvOff, 1);
        QCOMPARE(app->main->SelectedExtIndex(), 21);
        QVERIFY(app->main->document().isModified());
    }

    // Leaves each dialog in a different way with a name already typed: EXTEdit by its Button2,
    // FileEdit by closing the window. Neither may append an entry or mark the document as
    // modified.
    void cancelledAddChangesNothing() {
        const HostRecord& host = addHost(0, 1);
        QVERIFY(RunDialog([&] { click("Button10"); },
                          [] {
                              TypeText(EXTEdit->EXTName(), QStringLiteral("tmp"));
                              QTest::mouseClick(EXTEdit->Button2(), Qt::LeftButton);
                          }));
        QVERIFY(RunDialog([&] { click("Button5"); },
                          [] {
                              TypeText(FileEdit->FileName(), QStringLiteral("tmp"));
                              FileEdit->close();
                          }));
        QCOMPARE(host.Exts.count(), 21);
        QCOMPARE(host.Files.count(), 1);
        QVERIFY(!app->main->document().isModified());
    }

    // A double click on a row edits it, one beside the rows adds.
    void doubleClickEditsOrAdds() {
        addHost(0, 2, 3);
        // Opens a dialog, notes its title and rejects it, so the entries stay as they are for the
        // next call. The title tells editing from adding. If no dialog opens, the caption stays
        // empty and the comparison at the caller fails.
        auto captionAfter = [](std::function<void()> open, QDialog* dialog) {
            QString caption;
            RunDialog(open, [&] {
                caption = dialog->windowTitle();
                dialog->reject();
            });
            return caption;
        };
        // Only builds the action; the double click happens when RunDialog calls it. The position
        // is worked out earlier, when the caller passes it in.
        auto dblClick = [](ReportListView* view, QPoint at) {
            return [view, at] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at); };
        };
        QCOMPARE(captionAfter(dblClick(fileList(), MainWindowDriver::rowCenter(fileList(), 1)),
                              FileEdit),
                 QStringLiteral("ファイルの編集"));
        QCOMPARE(
            captionAfter(dblClick(extList(), MainWindowDriver::rowCenter(extList(), 0)), EXTEdit),
            QStringLiteral("拡張子の編集"));
        // Takes away any selection the double click on a row left behind, so the next one starts
        // with no row selected.
        clickBesideRows(fileList());
        QCOMPARE(
            captionAfter(dblClick(fileList(), MainWindowDriver::besideRows(fileList())), FileEdit),
            QStringLiteral("ファイルの追加"));
        clickBesideRows(extList());
        QCOMPARE(
            captionAfter(dblClick(extList(), MainWindowDriver::besideRows(extList())), EXTEdit),
            QStringLiteral("拡張子の追加"));
    }

    void duplicatePutsACopyAfterTheRowAndSelectsIt() {
        // Both flags are set to 1, so a copy that took over only the name and left the flags at 0
        // would be noticed.
        const HostRecord& host = addHost(0, 3, 21, [](HostRecord& h) {
            h.Exts[4].Binary = 1;
            h.Exts[4].ConvOff = 1;
        });
        MainWindowDriver::clickRow(fileList(), 1);
        click("Button7");
        QCOMPARE(MainWindowDriver::column(fileList()), (QStringList{"f0", "f1", "f1", "f2"}));
        // f1 has the flag 1 and f2 has 0, so equal flags show that row 2 is the copy and not the
        // old f2, which has moved to row 3.
        QCOMPARE(host.Files[2].FollowLinks, host.Files[1].FollowLinks);
        QCOMPARE(app->main->SelectedFileIndex(), 2);
        QVERIFY(app->main->document().isModified());

        // Clears the modified flag set by the file's copy; otherwise the check after the
        // extension's copy would pass without it having any effect.
        TestHosts::markSaved(app->main->document());
        app->main->ShowHost(0);
        MainWindowDriver::clickRow(extList(), 4);
        click("Button12");
        QCOMPARE(host.Exts.count(), 22);
        QCOMPARE(NameOf(host.Exts[5]), NameOf(host.Exts[4]));
        QCOMPARE(host.Exts[5].Binary, 1);
        QCOMPARE(host.Exts[5].ConvOff, 1);
        QCOMPARE(app->main->SelectedExtIndex(), 5);
        QVERIFY(app->main->document().isModified());
        // Neither copy may ask a question or show a message.
        QVERIFY(app->platform.shown.isEmpty());
    }

    // The selection stays at the deleted index, or moves to the new last row if that index is
    // gone. Deleting row 1 of three selects 1, where f2 now stands; deleting row 2 leaves rows 0
    // and 1 and selects 1. An empty list gives -1.
    void deleteSelectsTheRowThatTookItsPlace_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selected");
        QTest::newRow("middle of three") << 3 << 1 << QStringList{"f0", "f2"} << 1;
        QTest::newRow("last of three") << 3 << 2 << QStringList{"f0", "f1"} << 1;
        QTest::newRow("first of three") << 3 << 0 << QStringList{"f1", "f2"} << 0;
        QTest::newRow("the only one") << 1 << 0 << QStringList{} << -1;
    }
    void deleteSelectsTheRowThatTookItsPlace() {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(int, selected);
        const HostRecord& host = addHost(0, count);
        MainWindowDriver::clickRow(fileList(), row);
        // Has to be set before the click, because the question is asked and answered while the
        // click is handled. Without it the fake answers Cancel and the row stays.
        app->platform.setNextAnswer(tpconf::Platform::Answer::Ok);
        click("Button8");
        QCOMPARE(app->platform.shown.size(), 1);
        const FakePlatform::Shown& question = app->platform.shown.constFirst();
        QCOMPARE(question.kind, FakePlatform::Shown::Question);
        // addHost() names the files by index, so the row number completes the name: row 1 must ask
        // about f1.
        QCOMPARE(question.text, QStringLiteral("f%1を削除します\nよろしいですか？").arg(row));
        QCOMPARE(question.caption, QStringLiteral("Tidepull!"));
        QVERIFY(question.buttons == tpconf::Platform::Buttons::OkCancel);
        QCOMPARE(MainWindowDriver::column(fileList()), left);
        QCOMPARE(host.Files.count(), left.size());
        QCOMPARE(app->main->SelectedFileIndex(), selected);
        QVERIFY(app->main->document().isModified());
    }

    void deleteExtensionAsksAndCancelKeepsIt() {
        const HostRecord& host = addHost();
        const QString name = NameOf(host.Exts[20]);
        MainWindowDriver::clickRow(extList(), 20);
        click("Button13"); // the fake answers Cancel
        QCOMPARE(host.Exts.count(), 21);
        QVERIFY(!app->main->document().isModified());

        app->platform.setNextAnswer(tpconf::Platform::Answer::Ok);
        click("Button13");
        // Both clicks must have asked about the same extension. No row is clicked between them, so
        // the cancelled deletion has to leave row 20 selected.
        QCOMPARE(app->platform.questions(),
                 QStringList(2, name + QStringLiteral("を削除します\nよろしいですか？")));
        QCOMPARE(host.Exts.count(), 20);
        QCOMPARE(extList()->rowCount(), 20);
        // Row 20 was the last, so the selection moves up to 19.
        QCOMPARE(app->main->SelectedExtIndex(), 19);
        QVERIFY(app->main->document().isModified());
    }

    void missingSelectionIsReported_data() {
        QTest::addColumn<bool>("hostSelected");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit file, no row") << true << "Button6"
                                           << "編集するファイルを選択してください";
        // The edit buttons report the missing entry even when no host is selected, unlike the
        // buttons in the loop below, which then ask for a host.
        QTest::newRow("edit file, no host") << false << "Button6"
                                            << "編集するファイルを選択してください";
        QTest::newRow("duplicate file") << true << "Button7"
                                        << "複製するファイル名を選択してください";
        QTest::newRow("delete file") << true << "Button8"
                                     << "削除するファイル名を選択してください";
        QTest::newRow("edit ext, no row") << true << "Button11"
                                          << "編集する拡張子を選択してください";
        QTest::newRow("edit ext, no host") << false << "Button11"
                                           << "編集する拡張子を選択してください";
        QTest::newRow("duplicate ext") << true << "Button12"
                                       << "複製する拡張子を選択してください";
        QTest::newRow("delete ext") << true << "Button13"
                                    << "削除する拡張子を選択してください";
        // Button5 and Button10 appear only here because adding needs a host but no selected entry.
        // Button6 and Button11 are left out, as their rows without a host are above.
        for (const char* button :
             {"Button5", "Button7", "Button8", "Button10", "Button12", "Button13"}) {
            QTest::addRow("%s, no host", button)
                << false << QString::fromLatin1(button) << kSelectHost;
        }
    }
    void missingSelectionIsReported() {
        QFETCH(bool, hostSelected);
        QFETCH(QString, button);
        QFETCH(QString, message);
        const HostRecord& host = addHost(0, 2, 3);
        // With a host shown, only the entry selections are taken away. Two files and three
        // extensions are few enough to leave free space below the rows for these clicks.
        if (hostSelected) {
            clickBesideRows(fileList());
            clickBesideRows(extList());
        } else {
            app->main->ShowHostList(); // no host row selected
        }
        // The temporary byte array lives until the whole call to click() has ended, so the pointer
        // into it stays valid.
        QVERIFY(!ShowsDialog([&] { click(button.toLatin1().constData()); }));
        // Comparing the whole list also catches a second message after the right one.
        QCOMPARE(app->platform.messages(), QStringList{message});
        QVERIFY(app->platform.questions().isEmpty());
        QCOMPARE(host.Files.count(), 2);
        QCOMPARE(host.Exts.count(), 3);
        QVERIFY(!app->main->document().isModified());
    }

    // The host data file counts entries in one byte: a 256th is refused before any dialog.
    void listsStopAt255Entries() {
        // One below the limit: the first copy reaches 255 and must pass without a message, the
        // next one is refused.
        const HostRecord& host = addHost(0, 254);
        MainWindowDriver::clickRow(fileList(), 0);
        click("Button7");
        QCOMPARE(host.Files.count(), 255);
        QVERIFY(app->platform.messages().isEmpty());

        const QString filesFull = QStringLiteral("登録できるファイルは255件までです");
        click("Button7");
        // Adding is refused before FileEdit opens, so nobody types a name that could not be
        // stored. With the copy refused just before, that makes two messages.
        QVERIFY(!ShowsDialog([&] { click("Button5"); }));
        QCOMPARE(app->platform.messages(), QStringList(2, filesFull));
        QCOMPARE(host.Files.count(), 255);

        // Fills the list through the document, copying entry 0 of host 0 until the 21 defaults
        // have become 255, which saves 234 clicks on the button.
        while (host.Exts.count() < 255) {
            app->main->document().duplicateExt(0, 0);
        }
        // The entries were added behind the window's back, so the host is shown again before a row
        // is clicked.
        app->main->ShowHost(0);
        // Forgets the two messages about files, so the list compared below holds only those about
        // extensions.
        app->platform.clear();
        MainWindowDriver::clickRow(extList(), 3);
        click("Button12");
        QVERIFY(!ShowsDialog([&] { click("Button10"); }));
        QCOMPARE(app->platform.messages(),
                 QStringList(2, QStringLiteral("登録できる拡張子は255件までです")));
        QCOMPARE(host.Exts.count(), 255);

        // Below the limit again, adding works.
        app->platform.setNextAnswer(tpconf::Platform::Answer::Ok);
        // Deletes row 3, which the refused copy must have left selected; the Ok set above answers
        // the question.
        click("Button13");
        QCOMPARE(host.Exts.count(), 254);
        QVERIFY(RunDialog([&] { click("Button10"); },
                          [] {
                              TypeText(EXTEdit->EXTName(), QStringLiteral("last"));
                              QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
                          }));
        // Going from 254 to 255 is allowed through the dialog too: the limit itself can be
        // reached, only a further entry is refused.
        QCOMPARE(host.Exts.count(), 255);
    }
};

QTEST_MAIN(EntryCommandsTest)
#include "EntryCommandsTest.moc"
