// Tools > サーバーで確認 and the target-file dialog's "サーバーから選ぶ", driven like a user
// against a real FTP server on 127.0.0.1 (Debian's pyftpdlib, started per test).
#include "ServerCheckDialog.h"
#include "FileEdit.h"
#include "FtpTestServer.h"
#include "MainWindowDriver.h"
#include "ModalDialogs.h"
#include "Screenshot.h"
#include "ServerFileDialog.h"
#include "TestHosts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using W = MainWindowDriver;

// Compared whole with the login column. A cancelled check gives a longer text that begins with
// these same words, so a prefix match would not tell the two apart.
const QString kLoggedIn = QStringLiteral("ログインできました");

// One host for editHosts to set up. Address and user are the same for every host, so the password
// and folder are what make a check succeed or fail. It is filled from brace lists, so the order of
// the members matters.
struct HostSpec {
    QString name;
    QString password;
    QString folder;
    QStringList files;
};

// The hosts the user is editing, all on the test server; the first one is shown.
void editHosts(W& w, const FtpTestServer& server, const QList<HostSpec>& specs) {
    // The hosts go straight into the window's list and not through its commands. The tests that
    // follow expect the document to count as unmodified afterwards.
    TestHosts::change(w.main, [&](tpconf::HostList& hosts) {
        for (const HostSpec& s : specs) {
            auto host = TestHosts::make(s.name, QStringLiteral("127.0.0.1"),
                                        QString::fromLatin1(FtpTestServer::kUser));
            TestHosts::store(host->Password, s.password);
            TestHosts::store(host->InitDirectry, s.folder);
            TestHosts::addFiles(*host, s.files);
            // The record is filled completely before this line, because the move hands it to the
            // list and leaves `host` empty.
            hosts.append(std::move(host));
        }
    });
    // The change was made behind the window's back, so the list is redrawn first and then host 0
    // is shown. The tests count on that host being the selected one.
    w.main->ShowHostList();
    w.main->ShowHost(0);
    // The server's port is only known once it runs, so it is passed in through the options.
    // FileEdit keeps options of its own and needs the same ones, or its picker would not reach the
    // test server.
    w.main->ServerOptions = tpconf::FtpOptions::withTimeout(10, server.port());
    FileEdit->ServerOptions = w.main->ServerOptions;
}

const QString kPassword = QString::fromLatin1(FtpTestServer::kPassword);

// The widgets of an open check dialog, found by object name. The pointers own nothing and are good
// only while the dialog lives, so a view must not be kept after `fill` returns.
struct CheckView {
    TServerCheckDialog* dialog;
    QTreeWidget* results;
    QCheckBox* allHosts;
    QLabel* scope;
    QLabel* notice;
    QLabel* status;
    QProgressBar* progress;
    QPushButton* start;
    QPushButton* cancel;
    QPushButton* close;

    // A null widget, or one of another class, gives a view full of null pointers instead of a
    // crash. The caller has to look at `dialog` before it uses the rest.
    static CheckView of(QWidget* widget) {
        auto* d = qobject_cast<TServerCheckDialog*>(widget);
        // The first argument is a null pointer that only carries a type: `(QLabel*)nullptr` makes
        // this a findChild<QLabel*>. A name that is not found gives null as well.
        const auto child = [d](auto* type, const char* name) {
            return d ? d->findChild<std::remove_pointer_t<decltype(type)>*>(QLatin1String(name))
                     : nullptr;
        };
        return {d,
                child((QTreeWidget*)nullptr, "Results"),
                child((QCheckBox*)nullptr, "AllHosts"),
                child((QLabel*)nullptr, "Scope"),
                child((QLabel*)nullptr, "Notice"),
                child((QLabel*)nullptr, "Status"),
                child((QProgressBar*)nullptr, "Progress"),
                child((QPushButton*)nullptr, "StartButton"),
                child((QPushButton*)nullptr, "CancelButton"),
                child((QPushButton*)nullptr, "CloseButton")};
    }

    // Top-level rows are the hosts in the order of the check, and the children of a row are its
    // target files in the order they were added. For a host row, column 1 tells the login result
    // and column 2 the folder's. The row asked for must exist.
    QString text(int host, int column) const { return results->topLevelItem(host)->text(column); }
    QString file(int host, int file) const {
        return results->topLevelItem(host)->child(file)->text(1);
    }
};

// Opens the dialog through the menu and lets `fill` work it; the dialog is closed after.
void checkThroughMenu(W& w, const std::function<void(CheckView&)>& fill) {
    // The trigger does not return while the modal dialog is open, so the second function is what
    // works the dialog in the meantime.
    const bool ran = RunDialog([&] { w.app.control<QAction>("Verify1")->trigger(); },
                               [&] {
                                   CheckView view =
                                       CheckView::of(QApplication::activeModalWidget());
                                   // A failed QVERIFY returns only from the function it stands in.
                                   // Here that skips `fill`, while the test that called goes on to
                                   // its next line.
                                   QVERIFY(view.dialog && view.results);
                                   fill(view);
                               });
    QVERIFY(ran);
}

// The row's rectangle is in viewport coordinates, and an item view gets its mouse events on the
// viewport, so the events go there and not to the tree itself. The single click comes first, as
// with a real user, so that the row is already the pressed one when the double click arrives.
void doubleClickRow(QTreeWidget* names, int row) {
    const QPoint at = names->visualItemRect(names->topLevelItem(row)).center();
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, at);
}

// The widgets of the open server file picker. As with CheckView, they belong to the dialog and are
// good only inside `fill`.
struct PickerView {
    TServerFileDialog* dialog;
    QTreeWidget* names;
    QPushButton* up;
    QPushButton* ok;
    QLabel* status;
};

// Opens the target-file dialog as the add command does, presses "サーバーから選ぶ" and lets
// `fill` work the picker; the FileName edit's text after the picker closed.
QString pickThroughFileDialog(W& w, const std::function<void(PickerView&)>& fill) {
    QString picked;
    // Two modal dialogs are nested here. The outer call works the target-file dialog, and the
    // inner one works the picker that Button3 opens over it. The inner one has to end before the
    // outer dialog can be read and closed.
    const bool ran = RunDialog(
        [&] { w.main->Button5Click(); },
        [&] {
            // A marker: if the picker closes without handing over a name, the result is "before"
            // and the caller's comparison fails.
            FileEdit->FileName()->setText(QStringLiteral("before"));
            const bool pickerRan = RunDialog(
                [&] { QTest::mouseClick(FileEdit->Button3(), Qt::LeftButton); },
                [&] {
                    auto* d = qobject_cast<TServerFileDialog*>(QApplication::activeModalWidget());
                    QVERIFY(d);
                    PickerView view{d, d->findChild<QTreeWidget*>(QStringLiteral("Names")),
                                    d->findChild<QPushButton*>(QStringLiteral("UpButton")),
                                    d->findChild<QPushButton*>(QStringLiteral("OkButton")),
                                    d->findChild<QLabel*>(QStringLiteral("Status"))};
                    fill(view);
                });
            QVERIFY(pickerRan);
            // Read while the dialog is still open. Button2 then cancels it, so the picked name
            // never reaches the document.
            picked = FileEdit->FileName()->text();
            QTest::mouseClick(FileEdit->Button2(), Qt::LeftButton);
        });
    // QVERIFY needs a function that returns nothing, so this one can only warn. When the dialog
    // did not show, `picked` is still empty and the caller's QCOMPARE reports the failure.
    if (!ran) {
        qWarning("the target-file dialog did not show or stayed open");
    }
    return picked;
}

// The check runs on while events are processed, so isChecking() must be true right after the
// click. The wait then keeps the event loop going until the check ends, for 20 s at most.
void runCheck(CheckView& v) {
    QTest::mouseClick(v.start, Qt::LeftButton);
    QVERIFY(v.dialog->isChecking());
    QTRY_VERIFY_WITH_TIMEOUT(!v.dialog->isChecking(), 20000);
}

// Starts a check of a host whose listing takes 20 s and hands the dialog to `whileListing`
// once the listing is under way.
void checkSlowHost(const std::function<void(CheckView&)>& whileListing) {
    // Declared before the window, so it is destroyed after it and the server outlives the dialogs
    // that talk to it. Port 0 means that it did not start.
    FtpTestServer server;
    QVERIFY2(server.port() != 0, qPrintable(server.error()));
    W w;
    editHosts(w, server, {{"遅い", kPassword, "/slow", {"f399.txt"}}});
    checkThroughMenu(w, [&](CheckView& v) {
        QTest::mouseClick(v.start, Qt::LeftButton);
        // Waiting for this status text puts the caller past the login and inside the listing.
        // Without it a cancel could come during the connection and leave another result in the
        // row.
        QTRY_VERIFY(v.status->text().contains(QStringLiteral("一覧を読んでいます")));
        whileListing(v);
    });
}

} // namespace

// Each test makes its own window, and those that talk to a server start their own, so no test
// depends on what another left behind.
class ServerCheckDialogTest : public QObject {
    Q_OBJECT

private slots:
    void withoutHostsThereIsNothingToCheck() {
        W w;
        // Ctrl+T is the menu item's; without hosts it only says so.
        QVERIFY(!ShowsDialog([&] { QTest::keyClick(w.main, Qt::Key_T, Qt::ControlModifier); }));
        QVERIFY(!ShowsDialog([&] { w.app.control<QAction>("Verify1")->trigger(); }));
        QCOMPARE(w.app.platform.messages(),
                 (QStringList{"ホストデータがありません", "ホストデータがありません"}));
    }

    void checksTheSelectedHostWhenAsked() {
        FtpTestServer server;
        QVERIFY2(server.port() != 0, qPrintable(server.error()));
        W w;
        // The four files of the first host cover the possible answers: a file, a name that is not
        // there, a folder, and a file with a Japanese name. The second host is there to show that
        // it is left out.
        editHosts(w, server,
                  {{"公開", kPassword, "/pub", {"readme.txt", "missing.txt", "docs", "日本語.txt"}},
                   {"別", kPassword, "/pub", {"data.bin"}}});
        // Kept for the comparison at the end. It is checked apart from isModified(), so a write
        // that did not mark the document as changed would show too.
        const QByteArray before = w.main->document().hosts()[0].Password;
        checkThroughMenu(w, [&](CheckView& v) {
            QCOMPARE(v.scope->text(), QStringLiteral("確認するホスト: 公開（127.0.0.1）"));
            QVERIFY(v.notice->text().contains(QStringLiteral("暗号化されずに")));
            QVERIFY(!v.allHosts->isChecked());
            // Two hosts are being edited but one row is shown, since the box for all hosts is off.
            QCOMPARE(v.results->topLevelItemCount(), 1);
            // Nothing is sent before the user asks: Enter does not start the check.
            QTest::keyClick(v.dialog, Qt::Key_Return);
            QVERIFY(!v.dialog->isChecking());
            QVERIFY(!v.cancel->isEnabled());
            runCheck(v);
            QCOMPARE(v.text(0, 1), kLoggedIn);
            QCOMPARE(v.text(0, 2), QStringLiteral("あります"));
            // Only the beginning is compared: the size is fixed by the test server's file, while
            // the text after the comma is left open.
            QVERIFY2(v.file(0, 0).startsWith(QStringLiteral("あります（12 バイト、")),
                     qPrintable(v.file(0, 0)));
            QCOMPARE(v.file(0, 1), QStringLiteral("ありません"));
            QCOMPARE(v.file(0, 2), QStringLiteral("フォルダーです"));
            QVERIFY(v.file(0, 3).startsWith(QStringLiteral("あります（5 バイト")));
            QCOMPARE(v.progress->value(), v.progress->maximum());
            QVERIFY(v.status->text().startsWith(QStringLiteral("確認が終わりました。")));
            QVERIFY(v.start->isEnabled());
            QVERIFY(!v.cancel->isEnabled());
            // The menu's trigger returns only once the dialog is closed, so the test closes it
            // itself.
            QTest::mouseClick(v.close, Qt::LeftButton);
        });
        // A check changes nothing in the document.
        QVERIFY(!w.main->document().isModified());
        QCOMPARE(QByteArray(w.main->document().hosts()[0].Password), before);
        QVERIFY(w.app.platform.shown.isEmpty());
    }

    void checksAllHostsWithTheBox() {
        FtpTestServer server;
        QVERIFY2(server.port() != 0, qPrintable(server.error()));
        W w;
        // One host that works, one with a wrong password, and one whose folder does not exist. The
        // failures come second and third, so the last row also shows that a refused login does not
        // stop the hosts after it.
        editHosts(w, server,
                  {{"公開", kPassword, "/pub", {"readme.txt"}},
                   {"違う", "wrong", "/pub", {"readme.txt"}},
                   {"なし", kPassword, "/nowhere", {"readme.txt"}}});
        checkThroughMenu(w, [&](CheckView& v) {
            QVERIFY(v.allHosts->isEnabled());
            QTest::mouseClick(v.allHosts, Qt::LeftButton);
            QCOMPARE(v.scope->text(), QStringLiteral("確認するホスト: すべて（3 件）"));
            QCOMPARE(v.results->topLevelItemCount(), 3);
            runCheck(v);
            QCOMPARE(v.text(0, 1), kLoggedIn);
            QCOMPARE(v.text(1, 1),
                     QStringLiteral("ログインできません（ユーザーIDかパスワードが違います）"));
            // Without a login nothing can be said about the files, so the row says "not checked"
            // and not "not there".
            QCOMPARE(v.file(1, 0), QStringLiteral("確かめていません"));
            QCOMPARE(v.text(2, 1), kLoggedIn);
            QCOMPARE(v.text(2, 2), QStringLiteral("ありません"));
            QTest::mouseClick(v.close, Qt::LeftButton);
        });
    }

    void cancelEndsASlowListing() {
        checkSlowHost([](CheckView& v) {
            QVERIFY(v.cancel->isEnabled());
            QTest::mouseClick(v.cancel, Qt::LeftButton);
            // The listing takes 20 s; the cancel ends it now.
            QTRY_VERIFY_WITH_TIMEOUT(!v.dialog->isChecking(), 3000);
            QVERIFY(v.status->text().startsWith(QStringLiteral("中止しました。")));
            // The login had succeeded before the cancel, so the row keeps that result and adds the
            // cancel to it.
            QCOMPARE(v.text(0, 1), QStringLiteral("ログインできました。その後、中止しました"));
            QVERIFY(v.dialog->isVisible());
            QTest::mouseClick(v.close, Qt::LeftButton);
        });
    }

    void escapeCancelsThenCloses() {
        checkSlowHost([](CheckView& v) {
            QTest::keyClick(v.dialog, Qt::Key_Escape);
            // Both lines look without waiting: one Escape must have ended the check and closed the
            // dialog by the time keyClick returns. That is also why nothing presses the close
            // button here.
            QVERIFY(!v.dialog->isChecking());
            QVERIFY(!v.dialog->isVisible());
        });
    }

    void picksAFileFromTheServer() {
        FtpTestServer server;
        QVERIFY2(server.port() != 0, qPrintable(server.error()));
        W w;
        editHosts(w, server, {{"公開", kPassword, "/pub", {}}});
        const QString picked = pickThroughFileDialog(w, [](PickerView& p) {
            QTRY_VERIFY_WITH_TIMEOUT(p.names->topLevelItemCount() > 0, 10000);
            QStringList shown;
            for (int i = 0; i < p.names->topLevelItemCount(); ++i) {
                shown << p.names->topLevelItem(i)->text(0);
            }
            // Folders come first with a slash after the name, then the files. The Japanese name
            // sorts last.
            QCOMPARE(shown, (QStringList{"docs/", ".hidden", "data.bin", "link.txt", "readme.txt",
                                         "日本語.txt"}));
            // The picker starts in the host's own folder, /pub, and does not go above it.
            QVERIFY(!p.up->isEnabled());
            QCOMPARE(p.status->text(), QStringLiteral("6 件"));
            // It opens over the dialog that called it.
            const QPoint offset =
                p.dialog->frameGeometry().center() - FileEdit->frameGeometry().center();
            // Up to 4 pixels are allowed for rounding and window frames, counted over both axes:
            // an offset of (2, -2) gives 4 and passes, (3, 2) gives 5 and fails.
            QVERIFY2(offset.manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
            // Into the folder and back out.
            doubleClickRow(p.names, 0);
            // The folder holds one entry and its parent six, so the count tells the new listing
            // from the old one. isListing() alone could already be false before the double click
            // had taken effect.
            QTRY_VERIFY(!p.dialog->isListing() && p.names->topLevelItemCount() == 1);
            QCOMPARE(p.names->topLevelItem(0)->text(0), QStringLiteral("manual.txt"));
            QVERIFY(p.up->isEnabled());
            QTest::mouseClick(p.up, Qt::LeftButton);
            QTRY_VERIFY(!p.dialog->isListing() && p.names->topLevelItemCount() == 6);
            // Enter goes into the selected folder and picks the selected file.
            p.names->setCurrentItem(p.names->topLevelItem(0));
            QTest::keyClick(p.names, Qt::Key_Return);
            QTRY_VERIFY(!p.dialog->isListing() && p.names->topLevelItemCount() == 1);
            // The test selects no row after the new listing, so the picker must have made the
            // first one current itself. Return was used above and the keypad's Enter here, so both
            // keys are covered.
            QTest::keyClick(p.names, Qt::Key_Enter);
            QVERIFY(!p.dialog->isVisible());
        });
        // The name is relative to the host's folder: /pub/docs/manual.txt is stored as
        // docs/manual.txt.
        QCOMPARE(picked, QStringLiteral("docs/manual.txt"));
        // Only the dialog's edit changed; the user cancelled it.
        QVERIFY(!w.main->document().isModified());
        QCOMPARE(w.main->document().hosts()[0].Files.count(), 0);
    }

    void namesThatCannotBeStoredCannotBePicked() {
        FtpTestServer server;
        QVERIFY2(server.port() != 0, qPrintable(server.error()));
        W w;
        editHosts(w, server, {{"変", kPassword, "/odd", {}}});
        const QString picked = pickThroughFileDialog(w, [](PickerView& p) {
            QTRY_VERIFY_WITH_TIMEOUT(p.names->topLevelItemCount() == 3, 10000);
            // Sorted by their bytes: "bad\xff.txt", "fits.txt", "nnn...".
            QTreeWidgetItem* bad = p.names->topLevelItem(0);
            QTreeWidgetItem* fits = p.names->topLevelItem(1);
            QTreeWidgetItem* tooLong = p.names->topLevelItem(2);
            // The byte 0xFF has no character, so it is shown as U+FFFD. What is on the screen is
            // then not the real name, and storing it would point to another file.
            QCOMPARE(bad->text(0), QStringLiteral("bad\uFFFD.txt"));
            QVERIFY(!(bad->flags() & Qt::ItemIsEnabled));
            QVERIFY(bad->toolTip(0).contains(QStringLiteral("コードページ 932")));
            QVERIFY(!(tooLong->flags() & Qt::ItemIsEnabled));
            // One byte over the limit: a name of 240 bytes would still fit.
            QVERIFY(tooLong->toolTip(0).contains(QStringLiteral("241 バイト、240 バイトまで")));
            QVERIFY(fits->flags() & Qt::ItemIsEnabled);
            // The 3 counts every name shown, with the two that cannot be picked among them. They
            // are then counted again by reason.
            QCOMPARE(p.status->text(),
                     QStringLiteral("3 件。灰色の名前は登録できないため選べません（コードページ "
                                    "932 で表せない名前 1 件、240 バイトを超える名前 1 件）"));
            // A greyed name does nothing; the one that fits is taken with OK.
            doubleClickRow(p.names, 0);
            doubleClickRow(p.names, 2);
            QVERIFY(p.dialog->isVisible());
            p.names->setCurrentItem(fits);
            QTest::mouseClick(p.ok, Qt::LeftButton);
            QVERIFY(!p.dialog->isVisible());
        });
        QCOMPARE(picked, QStringLiteral("fits.txt"));
    }

    // Not a check: with TPCONF_SCREENSHOT set to a file name, saves a picture of the dialog
    // after a check of three hosts, for a person to look at.
    void screenshotOfACheck() {
        // Skips the test when no file name is set; otherwise `out` holds the name.
        TPCONF_SCREENSHOT_PATH_OR_SKIP(out);
        FtpTestServer server;
        QVERIFY2(server.port() != 0, qPrintable(server.error()));
        W w;
        editHosts(
            w, server,
            {{"社内サーバー", kPassword, "/pub", {"readme.txt", "日本語.txt", "docs", "old.lzh"}},
             {"ミラー", "wrong", "/pub", {"readme.txt"}},
             {"資料", kPassword, "/pub/docs", {"manual.txt"}}});
        // Set inside the dialog's function, where a failed check only returns from that function.
        // It then stays false, and the last line makes the test fail.
        bool saved = false;
        checkThroughMenu(w, [&](CheckView& v) {
            QTest::mouseClick(v.allHosts, Qt::LeftButton);
            runCheck(v);
            v.dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v.dialog));
            // What the check's last steps changed is on the screen before it is taken.
            v.dialog->repaint();
            QCoreApplication::processEvents();
            saved = SaveScreenshot(out, {v.dialog});
            QTest::mouseClick(v.close, Qt::LeftButton);
        });
        QVERIFY(saved);
    }
};

QTEST_MAIN(ServerCheckDialogTest)
#include "ServerCheckDialogTest.moc"
