/*
 * Runs the two entry dialogs, one for target files and one for extensions, against a document
 * holding one host, and checks what reaches that host's record. A test fills the edits and radio
 * buttons itself, calls prepareFile or prepareExt to say which host and entry the dialog works on,
 * and then hands RunDialog a lambda that types and clicks while the dialog is open. Afterwards it
 * reads the record through host, along with the document's modified flag and the messages caught
 * by the fake platform. The fixture is built anew before each test, so entries and messages do not
 * carry over.
 */
#include "AppFixture.h"
#include "Cp932.h"
#include "EXTEdit.h"
#include "EntryTestSupport.h"
#include "FileEdit.h"
#include "FixedText.h"
#include "HostRecord.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using tpconf::ExtEntry;
using tpconf::FileEntry;

class EntryDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app;
    // The one host of the document, which the dialogs write to.
    const tpconf::HostRecord* host = nullptr;

    // Puts an entry straight into the record without any dialog. Tests that later expect
    // isModified() to be false count on this way in leaving the flag alone. The name is stored as
    // the bytes given, so callers keep to ASCII.
    void AddFile(const char* name, std::uint8_t follow) {
        TestHosts::change(app->main, [&](tpconf::HostList& hosts) {
            auto entry = std::make_unique<FileEntry>();
            tpconf::StoreText(entry->FileName, name);
            entry->FollowLinks = follow;
            hosts[0].Files.append(std::move(entry));
        });
        // Taken again after the change, so host does not depend on the record having stayed at the
        // same address.
        host = &app->main->document().hosts()[0];
    }
    // Must run before RunDialog. The 0 in TargetList is the index of the single host. The index
    // counts when an entry is edited; after an add, the dialog itself sets EditIndex to the new
    // entry's place. The edits and radio buttons are not filled here, so each test sets those it
    // needs.
    void prepareFile(bool editMode, int index = 0) {
        FileEdit->TargetList = {&app->main->document(), 0};
        FileEdit->EditMode = editMode;
        FileEdit->EditIndex = index;
    }
    void prepareExt(bool editMode, int index = 0) {
        EXTEdit->TargetList = {&app->main->document(), 0};
        EXTEdit->EditMode = editMode;
        EXTEdit->EditIndex = index;
    }

private slots:
    // Qt Test calls this before each test function, and before each data row of extensionTexts.
    // AddFile and the prepare functions need the host appended here, since they use index 0
    // without a check.
    void init() {
        app = std::make_unique<AppFixture>();
        TestHosts::change(app->main,
                          [](tpconf::HostList& hosts) { hosts.append(tpconf::NewHostRecord()); });
        host = &app->main->document().hosts()[0];
    }
    void cleanup() {
        // host points into the document that app owns, so it is cleared before app goes.
        host = nullptr;
        app.reset();
    }

    // With one file already there, the new one must land at index 1 and EditIndex must move from 0
    // to 1. RadioButton1 is set beforehand so that the click on RadioButton2 is a real change,
    // stored as FollowLinks 1.
    void addsATargetFileAtTheEnd() {
        AddFile("first", 0);
        FileEdit->FileName()->clear();
        FileEdit->RadioButton1()->setChecked(true);
        prepareFile(false);
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("/pub/データ.lzh"));
            QTest::mouseClick(FileEdit->RadioButton2(), Qt::LeftButton);
            QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
        }));
        QCOMPARE(host->Files.count(), 2);
        QCOMPARE(NameOf(host->Files[1]), QStringLiteral("/pub/データ.lzh"));
        QCOMPARE(host->Files[1].FollowLinks, 1);
        QCOMPARE(FileEdit->EditIndex, 1);
        QVERIFY(app->main->document().isModified());
        QVERIFY(app->platform.messages().isEmpty());
    }

    // Blanks are neither trimmed nor taken for an empty name: three typed blanks are stored as
    // three. The radio buttons are left as they are, which gives FollowLinks 0.
    void storesAFileNameOfBlanksAsTyped() {
        FileEdit->FileName()->clear();
        prepareFile(false);
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("   "));
            QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
        }));
        QCOMPARE(host->Files.count(), 1);
        QCOMPARE(NameOf(host->Files[0]), QStringLiteral("   "));
        QCOMPARE(host->Files[0].FollowLinks, 0);
    }

    void editsATargetFileInPlace() {
        AddFile("a", 0);
        AddFile("b", 0);
        AddFile("c", 1);
        // The test loads the old name itself, and TypeText adds to what the edit holds: "b" and a
        // typed "2" give "b2". The neighbours "a" and "c" show that just index 1 was written.
        FileEdit->FileName()->setText(QStringLiteral("b"));
        FileEdit->RadioButton1()->setChecked(true);
        prepareFile(true, 1);
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("2"));
            QTest::mouseClick(FileEdit->RadioButton2(), Qt::LeftButton);
            QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
        }));
        QCOMPARE(host->Files.count(), 3);
        QCOMPARE(NameOf(host->Files[0]), QStringLiteral("a"));
        QCOMPARE(NameOf(host->Files[1]), QStringLiteral("b2"));
        QCOMPARE(host->Files[1].FollowLinks, 1);
        QCOMPARE(NameOf(host->Files[2]), QStringLiteral("c"));
        QCOMPARE(FileEdit->EditIndex, 1);
        QVERIFY(app->main->document().isModified());
    }

    void refusesAnEmptyNameAndStaysOpen() {
        AddFile("keep", 1);
        FileEdit->FileName()->clear();
        FileEdit->RadioButton2()->setChecked(true);
        prepareFile(true, 0);
        bool stillOpen = false;
        QVERIFY(RunDialog(FileEdit, [&] {
            QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
            // Read between the two clicks, because by the time RunDialog returns Button2 has
            // closed the dialog and its visibility would say nothing about the refusal.
            stillOpen = FileEdit->isVisible();
            QTest::mouseClick(FileEdit->Button2(), Qt::LeftButton);
        }));
        QVERIFY(stillOpen);
        QCOMPARE(app->platform.messages(),
                 QStringList{QStringLiteral("ファイル名が入力されていません")});
        QCOMPARE(NameOf(host->Files[0]), QStringLiteral("keep"));
        // The refusal must leave the radio choice alone, so the user can type a name and go on.
        QVERIFY(FileEdit->RadioButton2()->isChecked());
        QVERIFY(!app->main->document().isModified());

        EXTEdit->EXTName()->clear();
        prepareExt(false);
        // A new host already has extensions of its own, so the count is compared with the earlier
        // one and not with zero.
        const int before = host->Exts.count();
        QVERIFY(RunDialog(EXTEdit, [&] {
            QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
            stillOpen = EXTEdit->isVisible();
            QTest::mouseClick(EXTEdit->Button2(), Qt::LeftButton);
        }));
        QVERIFY(stillOpen);
        // The message from the file dialog is still in the list, hence lastMessage() instead of a
        // comparison of the whole list.
        QCOMPARE(app->platform.lastMessage(), QStringLiteral("拡張子が入力されていません"));
        QCOMPARE(host->Exts.count(), before);
        QVERIFY(!app->main->document().isModified());
    }

    // Only Cancel and the close box end the dialog; Esc and Enter in the edit do nothing.
    void cancelCloseBoxEscAndEnterChangeNothing() {
        AddFile("keep", 0);
        FileEdit->FileName()->setText(QStringLiteral("keep"));
        prepareFile(true, 0);
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("X"));
            QTest::mouseClick(FileEdit->Button2(), Qt::LeftButton);
        }));
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("Y"));
            FileEdit->close(); // what the close box does
        }));
        // RunDialog gives true when the steps themselves ended the dialog. The false wanted here
        // means that it was still open after both keys.
        QVERIFY(!RunDialog(FileEdit, [] {
            QTest::keyClick(FileEdit->FileName(), Qt::Key_Return);
            QTest::keyClick(FileEdit->FileName(), Qt::Key_Escape);
        }));
        // Enter on a focused button presses it, as with any button.
        QVERIFY(RunDialog(FileEdit, [] {
            TypeText(FileEdit->FileName(), QStringLiteral("Z"));
            FileEdit->Button2()->setFocus();
            QTest::keyClick(FileEdit->Button2(), Qt::Key_Return);
        }));
        QCOMPARE(NameOf(host->Files[0]), QStringLiteral("keep"));
        QCOMPARE(host->Files.count(), 1);

        const int before = host->Exts.count();
        EXTEdit->EXTName()->clear();
        prepareExt(false);
        QVERIFY(RunDialog(EXTEdit, [] {
            TypeText(EXTEdit->EXTName(), QStringLiteral("new"));
            EXTEdit->close();
        }));
        QVERIFY(!RunDialog(EXTEdit, [] {
            QTest::keyClick(EXTEdit->EXTName(), Qt::Key_Enter);
            QTest::keyClick(EXTEdit->EXTName(), Qt::Key_Escape);
        }));
        QCOMPARE(host->Exts.count(), before);
        QVERIFY(!app->main->document().isModified());
        // Leaving with changed text must not bring up a question or a warning either.
        QVERIFY(app->platform.shown.isEmpty());
    }

    void extensionTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one dot taken off") << ".txt"
                                           << "txt";
        QTest::newRow("only the first dot") << "..txt"
                                            << ".txt";
        // The test for an empty name looks at the text as typed, before the dot comes off. So "."
        // is accepted and stored as an empty extension, while an edit with nothing in it is
        // refused.
        QTest::newRow("a lone dot") << "."
                                    << "";
        QTest::newRow("case kept") << "TXT"
                                   << "TXT";
        QTest::newRow("no dot") << "html"
                                << "html";
    }
    void extensionTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const int before = host->Exts.count();
        EXTEdit->EXTName()->clear();
        prepareExt(false);
        QString shownAtRegister;
        QVERIFY(RunDialog(EXTEdit, [&] {
            TypeText(EXTEdit->EXTName(), typed);
            QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
            // The edit is read after the click to show that the dot is taken out of the edit too:
            // ".txt" typed leaves "txt" on view as well as in the record.
            shownAtRegister = EXTEdit->EXTName()->text();
        }));
        QCOMPARE(shownAtRegister, stored);
        QCOMPARE(host->Exts.count(), before + 1);
        QCOMPARE(NameOf(host->Exts[before]), stored);
        QCOMPARE(EXTEdit->EditIndex, before);
        QVERIFY(app->main->document().isModified());
    }

    // The mode pair lives in its own panel, so it is a group apart from the conversion pair.
    void addsAnExtensionWithBothRadioPairs() {
        EXTEdit->EXTName()->clear();
        EXTEdit->RadioButton1()->setChecked(true);
        EXTEdit->RadioButton3()->setChecked(true);
        prepareExt(false);
        QVERIFY(RunDialog(EXTEdit, [] {
            TypeText(EXTEdit->EXTName(), QStringLiteral("lzh"));
            QTest::mouseClick(EXTEdit->RadioButton2(), Qt::LeftButton);
            QTest::mouseClick(EXTEdit->RadioButton4(), Qt::LeftButton);
            // Qt makes radio buttons with the same parent exclude each other. If the pairs shared
            // a parent, the click on RadioButton4 would have unchecked RadioButton2. A failed
            // QVERIFY returns from the lambda alone, before Button1 is clicked.
            QVERIFY(EXTEdit->RadioButton2()->isChecked());
            QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
        }));
        // This reference is kept through the second run, so editing has to write into the existing
        // entry. Replacing the entry would leave the reference pointing at a dead object.
        const ExtEntry& added = host->Exts[host->Exts.count() - 1];
        QCOMPARE(NameOf(added), QStringLiteral("lzh"));
        QCOMPARE(added.Binary, 1);
        QCOMPARE(added.ConvOff, 1);

        // The name is not typed again: the edit still holds "lzh" from the first run, which gets
        // the second run past the check for an empty name.
        prepareExt(true, host->Exts.count() - 1);
        QVERIFY(RunDialog(EXTEdit, [] {
            QTest::mouseClick(EXTEdit->RadioButton3(), Qt::LeftButton);
            QTest::mouseClick(EXTEdit->RadioButton1(), Qt::LeftButton);
            QVERIFY(EXTEdit->RadioButton3()->isChecked());
            QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
        }));
        QCOMPARE(added.Binary, 0);
        QCOMPARE(added.ConvOff, 0);
    }

    // The edits hold what the record fields can: CP932 bytes, at most 240 and 15.
    void editsKeepTextsWithinTheirFields() {
        // Neither dialog is opened here, so the limits must work in the edits while text goes in,
        // not when Button1 is clicked.
        FileEdit->FileName()->clear();
        TypeText(FileEdit->FileName(), QString(250, QLatin1Char('a')));
        QCOMPARE(FileEdit->FileName()->text().size(), 240);
        FileEdit->FileName()->clear();
        TypeText(FileEdit->FileName(), QString(125, QChar(0x3042))); // あ: two bytes
        // 125 characters would need 250 bytes; 120 of them fill the 240 exactly.
        QCOMPARE(FileEdit->FileName()->text().size(), 120);

        EXTEdit->EXTName()->clear();
        TypeText(EXTEdit->EXTName(), QStringLiteral("abcdefghijklmnopq"));
        QCOMPARE(EXTEdit->EXTName()->text(), QStringLiteral("abcdefghijklmno"));
        EXTEdit->EXTName()->clear();
        TypeText(EXTEdit->EXTName(), QStringLiteral("ａｂｃｄｅｆｇｈｉ"));
        // Nine full-width letters need 18 bytes. Seven take 14, and the eighth would end at byte
        // 16, so one byte stays free and no character is cut in half.
        QCOMPARE(EXTEdit->EXTName()->text(), QStringLiteral("ａｂｃｄｅｆｇ"));

        // Hangul has no CP932 form: refused as typed, the rest goes in.
        EXTEdit->EXTName()->clear();
        TypeText(EXTEdit->EXTName(), QStringLiteral("a한b"));
        QCOMPARE(EXTEdit->EXTName()->text(), QStringLiteral("ab"));
        FileEdit->FileName()->clear();
        TypeText(FileEdit->FileName(), QStringLiteral("x한y"));
        QCOMPARE(FileEdit->FileName()->text(), QStringLiteral("xy"));
    }

    // Not a check: with TPCONF_SCREENSHOT_DIR set to a folder, saves file-dialog.png and
    // ext-dialog.png there, each dialog as the user sees it, for a person to look at.
    void screenshots() {
        const QString folder = qEnvironmentVariable("TPCONF_SCREENSHOT_DIR");
        // A variable that is unset and one that is set to nothing both give an empty string, and
        // both skip the test.
        if (folder.isEmpty()) {
            QSKIP("set TPCONF_SCREENSHOT_DIR to a folder to take the pictures");
        }
        bool saved = false;
        FileEdit->setWindowTitle(QStringLiteral("ファイルの追加"));
        FileEdit->FileName()->clear();
        prepareFile(false);
        RunDialog(FileEdit, [&] {
            TypeText(FileEdit->FileName(), QStringLiteral("/pub/tidepull/資料一覧.lzh"));
            QVERIFY(QTest::qWaitForWindowExposed(FileEdit));
            // save() does not create the folder; if it is missing, the result is false and the
            // check after the dialog fails.
            saved = FileEdit->grab().save(folder + QStringLiteral("/file-dialog.png"));
            FileEdit->reject();
        });
        QVERIFY(saved);
        EXTEdit->setWindowTitle(QStringLiteral("拡張子の追加"));
        EXTEdit->EXTName()->clear();
        prepareExt(false);
        RunDialog(EXTEdit, [&] {
            TypeText(EXTEdit->EXTName(), QStringLiteral("txt"));
            QVERIFY(QTest::qWaitForWindowExposed(EXTEdit));
            saved = EXTEdit->grab().save(folder + QStringLiteral("/ext-dialog.png"));
            EXTEdit->reject();
        });
        QVERIFY(saved);
    }
};

// The generated moc code is included below because the Q_OBJECT class is declared in a .cpp file,
// where no header brings it into the build.
QTEST_MAIN(EntryDialogsTest)
#include "EntryDialogsTest.moc"
