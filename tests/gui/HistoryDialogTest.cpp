/*
 * Writes host list files into temporary folders, keeps states of them in the version store under
 * fixed times, and checks what the history dialog shows and does with them. Most tests follow one
 * path: a History plants the versions, the main window opens the same file, and openHistory hands
 * the modal dialog to a lambda that clicks rows and buttons. What the dialog did to the document
 * is checked after it has closed. The kept versions are tied to the file by its path, so planting
 * and opening must use the same one. One test leaves the windows out and watches the order in
 * which the summaries are worked out.
 */
#include "HistoryDialog.h"
#include "AppFixture.h"
#include "HostDataFile.h"
#include "SystemFolders.h"
#include "TestHosts.h"
#include "VersionKeeper.h"
#include "VersionName.h"
#include "VersionStore.h"
#include "VersionSummaries.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>

// The history window lists the saved states of the file being edited, says what each
// changed and what bringing one back would change, and brings one back as one step that
// undo takes back. Everything is driven through the menu and the dialog's own controls.
class HistoryDialogTest : public QObject {
    Q_OBJECT

private:
    // A time on the local clock, as the table shows it.
    static long long localSeconds(int day, int hour, int minute, int second) {
        // A QDateTime built from a date and a time alone is in local time, so the texts expected
        // in the table hold in whatever time zone the tests run.
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second)).toSecsSinceEpoch();
    }

    // The list starts empty on each call and replaces the whole file, so `make` has to add every
    // host the new state should have. A failed check in a helper like this returns from the helper
    // only; the test is marked as failed but its next lines still run.
    static void saveHosts(const QString& path, const std::function<void(tpconf::HostList&)>& make) {
        tpconf::HostList hosts;
        make(hosts);
        QString error;
        QVERIFY2(tpconf::HostDataFile::save(path, hosts, &error), qPrintable(error));
    }
    static void addHosts(tpconf::HostList& hosts, const QStringList& names) {
        for (const QString& name : names) {
            hosts.append(TestHosts::make(name));
        }
    }

    // Keeps the file as it is now as a version kept at `keptAt`.
    static void keep(const QString& file, long long keptAt) {
        tpconf::VersionStore store(tpconf::systemfolders::UserStateFolder());
        QString reason;
        QVERIFY2(store.keepFile(file, file, keptAt, &reason), qPrintable(reason));
    }

    // The versions of a file planted as the window would have kept them (oldest first):
    //   12/16 09:00:00  Alpha, Bravo
    //   12/17 10:30:00  Alpha, Bravo, Charlie
    //   12/18 14:03:22  Alpha, Bravo with another password, Charlie  (the file as it is)
    //   12/18 15:00:00  damaged: cut short after its first bytes
    struct History {
        // The folder is deleted with the History, so a test keeps the object for as long as the
        // window may read the file.
        QTemporaryDir dir;
        QString path;
        // The file as it was on 12/17, which is row 2 of the table, for comparing with what saving
        // that version writes.
        QByteArray middleBytes;

        History() {
            // This one absolute path goes to keep, to folderKey and to OpenFile, so that all of
            // them mean the same history.
            path = QFileInfo(dir.filePath("hosts.TPD")).absoluteFilePath();
            saveHosts(path, [](tpconf::HostList& h) { addHosts(h, {"Alpha", "Bravo"}); });
            keep(path, localSeconds(16, 9, 0, 0));
            saveHosts(path, [](tpconf::HostList& h) {
                addHosts(h, {"Alpha", "Bravo", "Charlie"});
            });
            // Read before the next saveHosts writes over the file.
            middleBytes = readAll(path);
            keep(path, localSeconds(17, 10, 30, 0));
            saveHosts(path, [](tpconf::HostList& h) {
                addHosts(h, {"Alpha", "Bravo", "Charlie"});
                // addHosts appends in the order of the names, so index 1 is Bravo. Nothing else
                // differs from the state before, which is why the table counts one change.
                TestHosts::store(h[1].Password, "s3cret-new");
            });
            // The file is not written again after this, so the version of 14:03:22 and the file
            // that the tests open hold the same hosts.
            keep(path, localSeconds(18, 14, 3, 22));
            // A version that cannot be read, under a name like any other.
            const QByteArray cut = readAll(path).left(20);
            // The damaged version is put in place by hand and so has to follow the store's own
            // folder layout. QFile::open makes no folders, so this must come after the calls to
            // keep.
            const QString folder = tpconf::systemfolders::UserStateFolder() +
                                   QStringLiteral("/history/") +
                                   tpconf::VersionStore::folderKey(path);
            // The name is made from the cut bytes themselves, so name and contents agree, and the
            // version gets its row in the table. That it cannot be read shows only from its
            // contents.
            QFile damaged(folder + QLatin1Char('/') +
                          tpconf::VersionName::of(localSeconds(18, 15, 0, 0), cut).fileName());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(cut);
            damaged.close();
            damaged.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    };

    static QByteArray readAll(const QString& path) {
        // A file that cannot be opened gives an empty array, not a failed check.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList row(QTableWidget* table, int r) {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c) {
            // Every cell needs an item, even one that shows nothing: item() returns null for a
            // cell that was never given one.
            texts << table->item(r, c)->text();
        }
        return texts;
    }
    static QStringList lines(QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }
    static void click(QTableWidget* table, int r, Qt::KeyboardModifiers modifiers = {}) {
        // The views take mouse events on their viewport, and visualRect is in its coordinates. A
        // plain click selects row r alone; with Ctrl held, the row joins those already selected.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          table->visualRect(table->model()->index(r, 0)).center());
    }
    static QPushButton* button(QDialog* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }

    // Opens the history through ファイル > 履歴 and hands the dialog to `work`, which
    // leaves it closed or has it closed after.
    static bool openHistory(AppFixture& app, const std::function<void(QDialog*)>& work) {
        // The dialog is found as the active modal widget, so `work` can only run while the dialog
        // is up. It is therefore handed over together with the trigger and not called after it.
        return RunDialog([&] { app.control<QAction>("History1")->trigger(); },
                         [&] {
                             auto* dialog =
                                 qobject_cast<QDialog*>(QApplication::activeModalWidget());
                             QVERIFY(dialog);
                             work(dialog);
                         });
    }

    // A shortcut of the main window, typed in its host list once it is active again.
    static void press(AppFixture& app, Qt::Key key) {
        app.main->activateWindow();
        // A window's shortcuts work only while it is active, and activation arrives through the
        // event loop some time after it is asked for, hence the retrying check.
        QTRY_VERIFY(app.main->isActiveWindow());
        QTest::keyClick(app.control<QWidget>("ListViewHost"), key, Qt::ControlModifier);
    }

    static bool historyItemEnabled(AppFixture& app) {
        auto* menu = app.control<QMenu>("File1");
        // Showing a menu emits aboutToShow, so the item is read in the state a user would see.
        // popup() returns at once, where exec() would wait for a choice.
        menu->popup(app.main->mapToGlobal(QPoint(0, 0)));
        const bool enabled = app.control<QAction>("History1")->isEnabled();
        menu->hide();
        return enabled;
    }

private slots:
    void theItemIsGreyedWhileTheListHasNoFile() {
        AppFixture app;
        QCOMPARE(app.control<QAction>("History1")->text(), QStringLiteral("履歴(&H)..."));
        // The handler is called directly here, so the greyed item cannot be what keeps the dialog
        // away.
        QVERIFY(!historyItemEnabled(app));
        // Triggered anyway, it opens nothing.
        QVERIFY(!ShowsDialog([&] { app.main->History1Click(); }));

        History history;
        app.main->OpenFile(history.path);
        QVERIFY(historyItemEnabled(app));
        // A new list has no file again, so the item must go grey a second time and not stay as the
        // opened file left it.
        app.control<QAction>("New1")->trigger();
        QVERIFY(!historyItemEnabled(app));
    }

    void theVersionsShowNewestFirstWithCountsAndSummaries() {
        AppFixture app;
        History history;
        app.main->OpenFile(history.path);
        QVERIFY(openHistory(app, [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("ホスト一覧の履歴"));
            auto* table = dialog->findChild<QTableWidget*>("versions");
            QVERIFY(table);
            // Three versions kept and the damaged one, which is listed although it cannot be read.
            QCOMPARE(table->rowCount(), 4);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("保存日時"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("ホスト数"));
            QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("変更"));
            // The summaries may arrive after the window has opened, so these checks retry while
            // events are handled. The oldest version has none before it to compare with and gets a
            // text of its own instead of counts.
            QTRY_COMPARE(table->item(3, 2)->text(), QStringLiteral("最初の版"));
            QTRY_COMPARE(row(table, 0), (QStringList{"2026/12/18 15:00:00", "", "読めません"}));
            // Each row is compared with the next older one. Here the three names are the same and
            // Bravo's password differs: 0 added, 0 removed, 1 changed. In the row below, Charlie
            // is new: 1 added.
            QTRY_COMPARE(row(table, 1),
                         (QStringList{"2026/12/18 14:03:22", "3", "追加 0・削除 0・変更 1"}));
            QTRY_COMPARE(row(table, 2),
                         (QStringList{"2026/12/17 10:30:00", "3", "追加 1・削除 0・変更 0"}));
            QTRY_COMPARE(row(table, 3), (QStringList{"2026/12/16 09:00:00", "2", "最初の版"}));

            // Every control can be told apart by a screen reader.
            for (QWidget* control :
                 dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                // Direct children only: a table has headers and a corner button inside it that
                // would pass these casts too.
                if (qobject_cast<QAbstractButton*>(control) ||
                    qobject_cast<QAbstractItemView*>(control)) {
                    QVERIFY2(!control->accessibleName().isEmpty(),
                             qPrintable(control->objectName()));
                }
            }
            // Esc closes.
            QTest::keyClick(table, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        }));
    }

    void theChangesSayWhatRestoringOrComparingTwoWouldChange() {
        AppFixture app;
        History history;
        app.main->OpenFile(history.path);
        QVERIFY(openHistory(app, [&](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("versions");
            auto* changes = dialog->findChild<QListWidget*>("changes");
            QVERIFY(table && changes);
            // The version the window shows: bringing it back changes nothing.
            click(table, 1);
            // Row 1 is the version of 14:03:22, which equals the file just opened.
            QCOMPARE(lines(changes), QStringList{"違いはありません"});
            // The oldest: from the hosts being edited to it.
            click(table, 3);
            // Going back from three hosts to the two of 12/16 gives Bravo the old password and
            // drops Charlie.
            QCOMPARE(lines(changes), (QStringList{"変更: Bravo（パスワード）", "削除: Charlie"}));
            QVERIFY(button(dialog, "restoreButton")->isEnabled());
            // Two versions: from the older to the newer, whichever was clicked first.
            click(table, 1, Qt::ControlModifier);
            // Row 3 stays selected and row 1 joins it. Read from older to newer, Charlie now
            // counts as added, where the single selection had him removed.
            QCOMPARE(lines(changes), (QStringList{"変更: Bravo（パスワード）", "追加: Charlie"}));
            // Bringing back needs exactly one version, so the button goes grey with two.
            QVERIFY(!button(dialog, "restoreButton")->isEnabled());
            // The lines name the field that changed and must not show the password itself.
            for (const QString& line : lines(changes)) {
                QVERIFY2(!line.contains(QStringLiteral("s3cret")), qPrintable(line));
            }
            // The damaged one says so and cannot be brought back or saved.
            click(table, 0);
            QCOMPARE(changes->count(), 1);
            QVERIFY2(changes->item(0)->text().startsWith(QStringLiteral("読めません: ")),
                     qPrintable(changes->item(0)->text()));
            QVERIFY(!button(dialog, "restoreButton")->isEnabled());
            QVERIFY(!button(dialog, "saveAsButton")->isEnabled());
            QTest::mouseClick(button(dialog, "closeButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }));
        QVERIFY(!app.main->document().isModified());
    }

    void restoringIsOneStepThatUndoTakesBack() {
        AppFixture app;
        History history;
        app.main->OpenFile(history.path);
        const QByteArray onDisk = readAll(history.path);
        QVERIFY(openHistory(app, [&](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("versions");
            click(table, 3);
            QTest::mouseClick(button(dialog, "restoreButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }));
        QCOMPARE(TestHosts::names(app.main), (QStringList{"Alpha", "Bravo"}));
        // Checking the names alone would miss a Bravo that kept the new password. TestHosts::make
        // gives the password that the oldest version was saved with.
        QCOMPARE(TestHosts::text(app.main->document().hosts()[1].Password),
                 TestHosts::text(TestHosts::make("Bravo")->Password));
        QVERIFY(app.main->document().isModified());
        QCOMPARE(app.control<QAction>("Undo1")->text(),
                 QStringLiteral("元に戻す: 履歴から戻す(&U)"));
        QCOMPARE(readAll(history.path), onDisk); // nothing written until the user saves

        press(app, Qt::Key_Z);
        QCOMPARE(TestHosts::names(app.main), (QStringList{"Alpha", "Bravo", "Charlie"}));
        QCOMPARE(TestHosts::text(app.main->document().hosts()[1].Password),
                 QStringLiteral("s3cret-new"));
        // Undo returns to the state that was opened, so the document counts as unmodified again.
        QVERIFY(!app.main->document().isModified());
        press(app, Qt::Key_Y);
        QCOMPARE(TestHosts::names(app.main), (QStringList{"Alpha", "Bravo"}));
        // The count includes undone commands, so 1 after undo and redo shows that the whole
        // restore was a single command.
        QCOMPARE(app.main->document().undoStack()->count(), 1);
    }

    void saveAsWritesTheVersionsBytesOwnerOnly() {
        AppFixture app;
        History history;
        app.main->OpenFile(history.path);
        QTemporaryDir out;
        const QString copy = out.filePath("copy.TPD");
        QVERIFY(openHistory(app, [&](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("versions");
            click(table, 2);
            // The answer to the file dialog has to be set before the click that asks for it.
            app.platform.setNextFileName(copy);
            QTest::mouseClick(button(dialog, "saveAsButton"), Qt::LeftButton);
            // The copy must match byte for byte, not merely hold the same hosts.
            QCOMPARE(readAll(copy), history.middleBytes);
            if (QSysInfo::productType() != QLatin1String("windows")) {
                // For a file of the current user, Qt reports both the Owner and the User flags, so
                // both are expected. Comparing for equality also rules out rights for the group
                // and for others.
                QCOMPARE(QFile::permissions(copy),
                         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            }
            // A folder that is not there: said, and nothing else happens.
            const QString nowhere = out.filePath("missing/copy.TPD");
            app.platform.setNextFileName(nowhere);
            QTest::mouseClick(button(dialog, "saveAsButton"), Qt::LeftButton);
            QVERIFY2(app.platform.lastMessage().startsWith(
                         nowhere + QStringLiteral("に保存できませんでした。\n")),
                     qPrintable(app.platform.lastMessage()));
            // Cancelled: nothing written.
            app.platform.setNextFileName(QString());
            QTest::mouseClick(button(dialog, "saveAsButton"), Qt::LeftButton);
            // Neither the failed save nor the cancelled one closes the window.
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(button(dialog, "closeButton"), Qt::LeftButton);
        }));
        QVERIFY(!app.main->document().isModified());
    }

    // The rows asked for (those on screen) are worked out first, in that order, and then
    // the rest from the top.
    void theRowsAskedForComeFirst() {
        AppFixture app(/*showMainWindow=*/false);
        QTemporaryDir dir;
        const QString path = QFileInfo(dir.filePath("many.TPD")).absoluteFilePath();
        // Version i holds Host0 to Host i and is kept at 08:0i. Listed newest first, row 0 has six
        // hosts and row 5 has one, so a row's count is 6 - row.
        for (int i = 0; i < 6; ++i) {
            saveHosts(path, [i](tpconf::HostList& h) {
                for (int n = 0; n <= i; ++n) {
                    addHosts(h, {QStringLiteral("Host%1").arg(n)});
                }
            });
            keep(path, localSeconds(10, 8, i, 0));
        }
        const QString state = tpconf::systemfolders::UserStateFolder();
        std::vector<tpconf::VersionStore::Version> versions;
        QString reason;
        QVERIFY(tpconf::VersionStore(state).versions(path, &versions, &reason));
        QCOMPARE(versions.size(), std::size_t{6});

        tpconf::VersionSummaries summaries(state, path, versions);
        QList<int> order;
        QStringList texts;
        // Connected before start() so that no summary is missed. With `this` as the context, a
        // signal from another thread is queued and runs in this one, so `order` and `texts` need
        // no lock.
        connect(&summaries, &tpconf::VersionSummaries::summarized, this,
                [&](int row, bool readable, int hostCount, const QString& text) {
                    QVERIFY(readable);
                    QCOMPARE(hostCount, 6 - row);
                    order << row;
                    texts << text;
                });
        summaries.prioritize({4, 2});
        summaries.start();
        summaries.waitForDone();
        // Queued signals are delivered only when events are handled, which the retrying does even
        // after waitForDone(). Rows 4 and 2 are not repeated when the rest follow.
        QTRY_COMPARE(order, (QList<int>{4, 2, 0, 1, 3, 5}));
        // texts follows the order of arrival: the first is row 4, whose two hosts are one more
        // than row 5 has, and the last is row 5, the oldest.
        QCOMPARE(texts[0], QStringLiteral("追加 1・削除 0・変更 0"));
        QCOMPARE(texts.last(), QStringLiteral("最初の版"));
    }

    // The user's way: two saves, the history, the first state back, and undo.
    void saveTwiceOpenTheHistoryRestoreAndUndo() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = QFileInfo(dir.filePath("mine.TPD")).absoluteFilePath();
        // Versions named a minute apart, in the order of the saves.
        long long now = localSeconds(18, 8, 0, 0);
        // Each call moves `now` on by a minute before returning it, so the first time given is
        // 08:01:00 and no two are the same.
        app.main->versionKeeper().setClock([&now] { return now += 60; });
        TestHosts::add(app.main, {"One"});
        app.platform.setNextFileName(path);
        QTest::keyClick(app.main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(app.main->document().fileName(), path);
        TestHosts::add(app.main, {"Two"});
        // The file has a name by now, so this save needs no answer set for a file dialog.
        QTest::keyClick(app.main, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!app.main->document().isModified());

        QVERIFY(historyItemEnabled(app));
        QVERIFY(openHistory(app, [&](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("versions");
            QCOMPARE(table->rowCount(), 2);
            // mid(1) leaves out the time column, so the check does not depend on how often the
            // clock was asked.
            QTRY_COMPARE(row(table, 0).mid(1), (QStringList{"2", "追加 1・削除 0・変更 0"}));
            QTRY_COMPARE(row(table, 1).mid(1), (QStringList{"1", "最初の版"}));
            click(table, 1);
            QCOMPARE(lines(dialog->findChild<QListWidget*>("changes")), QStringList{"削除: Two"});
            QTest::mouseClick(button(dialog, "restoreButton"), Qt::LeftButton);
        }));
        QCOMPARE(TestHosts::names(app.main), QStringList{"One"});
        // The list on screen has to follow the document, both here and after the undo.
        QCOMPARE(app.control<QAbstractItemView>("ListViewHost")->model()->rowCount(), 1);
        QVERIFY(app.main->document().isModified());
        press(app, Qt::Key_Z);
        QCOMPARE(TestHosts::names(app.main), (QStringList{"One", "Two"}));
        QCOMPARE(app.control<QAbstractItemView>("ListViewHost")->model()->rowCount(), 2);
        QVERIFY(!app.main->document().isModified());
    }
};

// Makes the QApplication the widgets need and runs the private slots as tests. The .moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(HistoryDialogTest)
#include "HistoryDialogTest.moc"
