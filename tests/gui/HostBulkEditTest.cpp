// The bulk change dialog on its own: a field can be edited only while ticked, only ticked
// fields come out, and the host dialog's limits and rules hold.
#include "HostBulkEdit.h"
#include "FakePlatform.h"
#include "HostEdit.h"
#include "LayoutSettings.h"
#include "ModalDialogs.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>

using tpconf::HostBulkChange;
using tpconf::HostRecord;

namespace {

// Builds the host that the dialog starts from. Exts[3] is marked before entry 0 is removed, so the
// marked entry ends up at index 2, which is the one onlyTickedFieldsComeOut compares. The two
// steps can't be swapped without changing that index.
std::unique_ptr<HostRecord> Current() {
    auto host = TestHosts::make(QStringLiteral("本社"), QStringLiteral("ftp.example.jp"),
                                QStringLiteral("taro"));
    TestHosts::store(host->Password, QStringLiteral("old"));
    TestHosts::store(host->InitDirectry, QStringLiteral("/pub"));
    // Bytes that are no CP932 text: kept when the field is ticked but left as shown.
    std::memcpy(host->LocalDirectry, "C:\\\x81\x7f", 5);
    host->AutoOpen = 0;
    host->TransMode = 1;
    host->Exts[3].Binary = 1;
    host->Exts.removeAt(0);
    return host;
}

// Looks a control up by object name and type. A wrong name or a control of another type gives
// null, and qFatal then ends the whole test program, so callers can use the result without a check
// of their own.
template <typename T> T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        qFatal("no control %s", name);
    }
    return child;
}

// Clicks six pixels in from the left edge, where the box itself is drawn, because the middle of a
// wide check box can lie beyond its text and miss. The click toggles: a second call for the same
// name unticks the box.
void Tick(QWidget* dialog, const char* name) {
    auto* box = Child<QCheckBox>(dialog, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces the text by key presses instead of setText, so the edit's own input handling sees each
// change. With an empty text it just clears the edit.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

} // namespace

class HostBulkEditTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTickedFieldsComeOut() {
        FakePlatform platform;
        auto current = Current();
        HostBulkChange change;
        bool accepted = false;
        // The second lambda works the dialog while run() is still waiting in the first. A check
        // that fails in there returns from that lambda only, not from the test function.
        QVERIFY(RunDialog([&] { accepted = THostBulkEdit::run(nullptr, *current, 12, &change); },
                          [&] {
                              QWidget* d = QApplication::activeModalWidget();
                              QVERIFY(d);
                              QCOMPARE(d->windowTitle(), QStringLiteral("ホストの一括変更"));
                              auto* user = Child<QLineEdit>(d, "UserID");
                              auto* password = Child<QLineEdit>(d, "Password");
                              auto* mode = Child<QComboBox>(d, "TransMode");
                              // Inside this lambda the name means the button and hides the outer
                              // HostBulkChange. After the dialog has closed, the same name is the
                              // result again.
                              auto* change = Child<QPushButton>(d, "Button1");
                              QCOMPARE(user->text(), QStringLiteral("taro"));
                              QCOMPARE(password->echoMode(), QLineEdit::Password);
                              // Nothing ticked: nothing to change, and no field takes input.
                              QVERIFY(!change->isEnabled());
                              // The controls are of different classes, so they are looked up as
                              // plain QWidget. The name is passed on as the failure text, to tell
                              // which one was enabled.
                              for (const char* name : {"UserID", "Password", "InitDirectry",
                                                       "LocalDirectry", "AutoOpen", "TransMode"}) {
                                  QVERIFY2(!Child<QWidget>(d, name)->isEnabled(), name);
                              }
                              TypeText(user, QStringLiteral("x"));
                              QCOMPARE(user->text(), QStringLiteral("taro"));

                              Tick(d, "chkUserID");
                              QVERIFY(user->isEnabled());
                              QVERIFY(change->isEnabled());
                              Retype(user, QStringLiteral("hanako"));
                              // Ticked, edited and unticked again: not part of the change.
                              Tick(d, "chkPassword");
                              Retype(password, QStringLiteral("secret"));
                              Tick(d, "chkPassword");
                              QVERIFY(!password->isEnabled());
                              // This box is ticked and its text is not touched, which is the case
                              // where the raw bytes set in Current() have to come out again.
                              Tick(d, "chkLocalDirectry");
                              Tick(d, "chkTransMode");
                              mode->setFocus();
                              // Current() sets TransMode to 1, so one step up reaches entry 0, and
                              // the change must then carry transferMode 0.
                              QTest::keyClick(mode, Qt::Key_Up);
                              QCOMPARE(mode->currentText(), QStringLiteral("BAINARY"));
                              Tick(d, "chkExts");
                              QTest::mouseClick(change, Qt::LeftButton);
                          }));
        QVERIFY(accepted);
        QVERIFY(platform.shown.isEmpty());
        QVERIFY(change.userId);
        // data() is read up to its first zero byte, which gives the text. The check of back() adds
        // that the very last byte of the array is zero, so the text is ended within the array
        // whatever its length.
        QCOMPARE(QByteArray(change.userId->data()), QByteArray("hanako"));
        QCOMPARE(change.userId->back(), '\0');
        QVERIFY(!change.password);
        QVERIFY(!change.initialDirectory);
        QVERIFY(!change.autoOpen);
        // The folder was left as shown: its bytes stay, the undecodable ones included.
        QVERIFY(change.localFolder);
        // Compares the full size of the field, not just the text up to the zero byte, so a rewrite
        // of the bytes behind the text would show up too.
        QCOMPARE(std::memcmp(change.localFolder->data(), current->LocalDirectry,
                             sizeof current->LocalDirectry),
                 0);
        QCOMPARE(change.transferMode, std::optional<std::uint8_t>(0));
        QVERIFY(change.exts);
        // The count is one less than before the removal in Current(), and index 2 holds the entry
        // marked there. Together they show that the host's own table came out and not some default
        // one.
        QCOMPARE(int(change.exts->size()), current->Exts.count());
        QCOMPARE(std::memcmp(&(*change.exts)[2], &current->Exts[2], sizeof(tpconf::ExtEntry)), 0);
    }

    void cancelAndTheHostDialogsRules() {
        FakePlatform platform;
        auto current = Current();
        THostBulkEdit dialog;
        dialog.preset(*current, 3);
        dialog.show();
        auto* user = Child<QLineEdit>(&dialog, "UserID");
        auto* password = Child<QLineEdit>(&dialog, "Password");
        auto* initial = Child<QLineEdit>(&dialog, "InitDirectry");
        auto* folder = Child<QLineEdit>(&dialog, "LocalDirectry");
        auto* change = Child<QPushButton>(&dialog, "Button1");

        // The byte limits of the host dialog and the folder field; CP932 only.
        Tick(&dialog, "chkUserID");
        Tick(&dialog, "chkPassword");
        Tick(&dialog, "chkInitDirectry");
        Tick(&dialog, "chkLocalDirectry");
        const std::pair<QLineEdit*, int> limits[] = {
            {user, 15}, {password, 15}, {initial, 240}, {folder, 240}};
        // U+3042 takes two bytes in CP932. For a limit of 15 the loop types 10 of them and expects
        // 15 / 2 = 7, that is 14 bytes, since an eighth would need 16. For 240 it types 123 and
        // expects 120. The Hangul letter at the end has no CP932 form and must not appear either.
        for (const auto& [edit, bytes] : limits) {
            Retype(edit, QString(bytes / 2 + 3, QChar(0x3042)) + QStringLiteral("한"));
            QCOMPARE(edit->text(), QString(bytes / 2, QChar(0x3042)));
        }
        // A host keeps a user ID and a password.
        Retype(user, QString());
        // The password still holds text from the loop above, so the user ID is the one thing
        // missing and a single message is expected. The dialog must stay open, or what was typed
        // would be lost.
        QTest::mouseClick(change, Qt::LeftButton);
        QCOMPARE(platform.messages(),
                 QStringList{QStringLiteral("ユーザーIDが入力されていません")});
        QVERIFY(dialog.isVisible());
        Retype(user, QStringLiteral("u"));
        Retype(password, QString());
        QTest::mouseClick(change, Qt::LeftButton);
        QCOMPARE(platform.lastMessage(), QStringLiteral("パスワードが入力されていません"));
        QVERIFY(dialog.isVisible());

        // Four boxes are still ticked at this point and their fields hold edited texts, yet after
        // a cancel change() must report nothing.
        QTest::mouseClick(Child<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.change().empty());

        // Shown again, it starts from the host with nothing ticked.
        dialog.preset(*current, 3);
        // The same dialog object is preset a second time. The user edit held "u" and its box was
        // ticked, so both the text and the enabled state must have been set back.
        QCOMPARE(user->text(), QStringLiteral("taro"));
        QVERIFY(!user->isEnabled());
        QVERIFY(!change->isEnabled());
    }

    // A box is ticked to type into its field: the cursor goes there with the text selected,
    // and the box says what the host dialog says. A tab or a line break pasted there is
    // left out, as in every one-line field.
    void tickingAFieldPutsTheCursorInIt() {
        FakePlatform platform;
        auto current = Current();
        THostBulkEdit dialog;
        dialog.preset(*current, 3);
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus is given to a widget only in the active window, so without this wait the
        // hasFocus() checks below could fail for reasons outside the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const tpconf::LayoutSettings layout;
        const THostEdit hostDialog(layout);
        const struct {
            const char* tick;
            const char* field;
            const char* hostLabel; // the host dialog's label of the same field
        } fields[] = {
            {"chkUserID", "UserID", "Label3"},
            {"chkPassword", "Password", "Label4"},
            {"chkInitDirectry", "InitDirectry", "Label5"},
            {"chkLocalDirectry", "LocalDirectry", nullptr},
        };
        // The focus may arrive a little after the click, hence the waiting form of the check. A
        // null hostLabel skips the comparison of captions for that field.
        for (const auto& f : fields) {
            auto* edit = Child<QLineEdit>(&dialog, f.field);
            Tick(&dialog, f.tick);
            QTRY_VERIFY2(edit->hasFocus(), f.field);
            QCOMPARE(edit->selectedText(), edit->text());
            if (f.hostLabel) {
                QCOMPARE(Child<QCheckBox>(&dialog, f.tick)->text(),
                         hostDialog.findChild<QLabel*>(f.hostLabel)->text());
            }
        }
        // The loop proves only that the two dialogs agree. This pins the wording itself, which
        // would otherwise go unnoticed if both captions changed together.
        QCOMPARE(Child<QCheckBox>(&dialog, "chkInitDirectry")->text(),
                 QStringLiteral("初期ディレクトリー"));

        auto* init = Child<QLineEdit>(&dialog, "InitDirectry");
        Tick(&dialog, "chkInitDirectry"); // off
        Tick(&dialog, "chkInitDirectry"); // on again, the text selected
        QTRY_VERIFY(init->hasFocus());
        // The paste replaces the selected text. From "/new", tab, "dir", CR and LF the three
        // control characters are dropped, which leaves "/newdir". One beep is expected for the
        // whole paste, not one for each dropped character.
        QGuiApplication::clipboard()->setText(QStringLiteral("/new\tdir\r\n"));
        QTest::keyClick(init, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(init->text(), QStringLiteral("/newdir"));
        QCOMPARE(platform.beeps, 1);
    }
};

QTEST_MAIN(HostBulkEditTest)
#include "HostBulkEditTest.moc"
