/*
 * Opens a host data file in the main window, changes the file on disk behind its back, and looks
 * at what the next save asks, returns and leaves on disk. Most saves are answered through the
 * fixture's platform, which takes the answer before the save and records each question; clearing
 * it between saves keeps earlier questions out of the count. One test puts the real Qt platform in
 * its place for a single save, to press a key in the message box. Results are read back from the
 * file by host name and from the document's modified flag.
 */
#include "AppFixture.h"
#include "HostDataFile.h"
#include "ModalDialogs.h"
#include "QtPlatform.h"
#include "SystemFiles.h"
#include "TestHosts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

// Before 上書き保存 writes over the file, a change someone else made since it was opened or
// saved is asked about, however it was made (other bytes under the old size and time, the
// file replaced by a link); the same bytes under a new time and a deleted file are not.
class ChangedFileTest : public QObject {
    Q_OBJECT

private:
    // A failed save marks the test as failed but returns from this helper only.
    static void saveHosts(const QString& path, const QStringList& names) {
        QString error;
        QVERIFY2(TestHosts::saveFile(path, names, &error), qPrintable(error));
    }
    static QStringList namesIn(const QString& path) { return TestHosts::namesInFile(path); }
    static QString changedQuestion(const QString& path) {
        return QStringLiteral(
                   "「%1」は開いた後でほかのプログラムに変更されています。上書きしますか？")
            .arg(QDir::toNativeSeparators(path));
    }

private slots:
    // The test branches on the value of "meanwhile", not on the row's name. A new value needs a
    // branch of its own, as an unknown one leaves the file alone, just like "untouched".
    void saveAsksOnlyWhenTheBytesChanged_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("asked");
        QTest::newRow("changed") << "changed" << true;
        QTest::newRow("same size, time put back") << "time put back" << true;
        QTest::newRow("replaced by a dangling link") << "dangling link" << true;
        QTest::newRow("replaced by a link to the same bytes") << "link" << true;
        QTest::newRow("touched, same bytes") << "touched" << false;
        QTest::newRow("deleted") << "deleted" << false;
        QTest::newRow("untouched") << "untouched" << false;
    }
    void saveAsksOnlyWhenTheBytesChanged() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, asked);
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("hosts.TPD");
        saveHosts(path, {"mine"});
        app.main->OpenFile(path);
        // Gives the window an unsaved edit, which a No must keep and a Yes must write.
        app.main->document().addHost(TestHosts::make("added"));

        const QString elsewhere = dir.filePath("elsewhere.TPD");
        std::string why;
        if (meanwhile == "changed") {
            saveHosts(path, {"theirs"});
        } else if (meanwhile == "time put back") {
            // As `touch -r` leaves it: other bytes under the size and time of the old ones.
            const QFileInfo before(path);
            // "mind" is as long as "mine", so the size stays the same; the checks below make sure
            // that the row really tests equal size and time.
            saveHosts(path, {"mind"});
            QFile file(path);
            // Setting the time needs an open file, and ReadWrite opens it without cutting its
            // bytes.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
            file.close();
            const QFileInfo after(path);
            QCOMPARE(after.size(), before.size());
            QCOMPARE(after.lastModified(), before.lastModified());
        } else if (meanwhile == "dangling link" || meanwhile == "link") {
            if (meanwhile == "link") {
                // Has to come before the removal, while path still holds the bytes. For the
                // dangling link nothing is copied, so its target does not exist.
                QVERIFY(QFile::copy(path, elsewhere));
            }
            QVERIFY(QFile::remove(path));
            if (!tpconf::test::MakeSymbolicLink(elsewhere, path, &why)) {
                QSKIP(why.c_str());
            }
        } else if (meanwhile == "touched") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // An hour ahead, so the new time differs however coarsely the file system keeps times.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                     QFileDevice::FileModificationTime));
        } else if (meanwhile == "deleted") {
            QVERIFY(QFile::remove(path));
        }

        // いいえ writes nothing and keeps the edits.
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        const TfrmMain::SaveOutcome first = app.main->Save1Click();
        if (asked) {
            QCOMPARE(app.platform.questions(), QStringList{changedQuestion(path)});
            QCOMPARE(app.platform.shown.at(0).caption, QStringLiteral("Tidepull!"));
            QCOMPARE(app.platform.shown.at(0).buttons, tpconf::Platform::Buttons::YesNo);
            // Enter answers the safe way.
            QCOMPARE(app.platform.shown.at(0).defaultAnswer, tpconf::Platform::Answer::No);
            QCOMPARE(first, TfrmMain::SaveOutcome::NotWritten);
            if (meanwhile == "dangling link") {
                // Writing through the link would have created its target.
                QVERIFY(!QFileInfo::exists(elsewhere));
            } else {
                // The file still holds what the other side left: "theirs", "mind", or for the link
                // "mine", read through it from the copy.
                QCOMPARE(namesIn(path), QStringList{meanwhile == "changed"         ? "theirs"
                                                    : meanwhile == "time put back" ? "mind"
                                                                                   : "mine"});
            }
            QVERIFY(app.main->document().isModified());
            // はい writes.
            app.platform.clear();
            app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
            QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);
            // The earlier No is not remembered: the same change is asked about again.
            QCOMPARE(app.platform.questions().size(), 1);
        } else {
            QVERIFY(app.platform.questions().isEmpty());
            QCOMPARE(first, TfrmMain::SaveOutcome::Written);
        }
        // The file now holds the window's list as a whole; hosts the other program wrote are not
        // merged in.
        QCOMPARE(namesIn(path), (QStringList{"mine", "added"}));
        QVERIFY(!app.main->document().isModified());

        // What was just saved is the new measure: a second save asks nothing.
        app.platform.clear();
        // The path may be a link by now, after はい to the link rows, and this save must still find
        // nothing changed.
        app.main->document().addHost(TestHosts::make("later"));
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);
        QVERIFY(app.platform.questions().isEmpty());
    }

    // On the real desktop's question, Enter is いいえ: nothing is written.
    void enterKeepsTheOtherProgramsChange() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("hosts.TPD");
        saveHosts(path, {"mine"});
        app.main->OpenFile(path);
        app.main->document().addHost(TestHosts::make("added"));
        saveHosts(path, {"theirs"});

        tpconf::QtPlatform desktop;
        tpconf::Platform::setInstance(&desktop);
        QString text;
        // Set up before the save, because Save1Click does not return until the box is answered.
        // The text is kept for comparing after the box has closed.
        OnNextModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const TfrmMain::SaveOutcome outcome = app.main->Save1Click();
        // Put back before the comparisons: a failing one returns at once, and desktop, a local
        // object, would be destroyed while still the instance in use.
        tpconf::Platform::setInstance(&app.platform);
        QCOMPARE(text, changedQuestion(path));
        QCOMPARE(outcome, TfrmMain::SaveOutcome::NotWritten);
        QCOMPARE(namesIn(path), QStringList{"theirs"});
        QVERIFY(app.main->document().isModified());
    }

    // Coming back to the window after someone changed the file, the title says so until
    // the next save; nothing is reloaded.
    void titleShowsAChangeWhenTheWindowIsActiveAgain() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("hosts.TPD");
        saveHosts(path, {"mine"});
        app.main->OpenFile(path);
        const QString title = app.main->windowTitle();
        QCOMPARE(title, QStringLiteral("Tidepull！ [ダウンロードホストの設定]"));

        // A second window takes the activation away, so that coming back to the main window is a
        // real change of activation. The window system delivers these changes later, hence the
        // waiting checks.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(elsewhere.isActiveWindow());
        saveHosts(path, {"theirs", "more"});
        app.main->activateWindow();
        QTRY_VERIFY(app.main->isActiveWindow());
        QTRY_COMPARE(app.main->windowTitle(), title + QStringLiteral("（ほかで変更されました）"));
        QCOMPARE(TestHosts::names(app.main), QStringList{"mine"});

        // No host was edited here, yet the save has a question to answer, since the file differs
        // from the one opened. Writing it also takes the note off the title.
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);
        QCOMPARE(app.main->windowTitle(), title);
    }
};

// Provides the application object the windows need; the moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(ChangedFileTest)
#include "ChangedFileTest.moc"
