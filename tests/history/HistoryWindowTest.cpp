/*
 * Runs the main window's save commands on host files in temporary folders, then checks both the
 * saved file and the versions kept under the user state folder. The helpers write a host file,
 * read back its host names and list the versions kept for a path, so contents are compared by
 * name. One case follows two saves through to the listing that the history command prints. The
 * other puts an obstacle in the history's place before the first save and checks that the hosts
 * still reach their file.
 */
#include "AppFixture.h"
#include "HistoryCommand.h"
#include "HostDataFile.h"
#include "SystemFolders.h"
#include "TestHosts.h"
#include "VersionKeeper.h"
#include "VersionStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

// Each save keeps what it wrote, and what it wrote over, in the history; a history that
// cannot be written is said once and fails no save.
class HistoryWindowTest : public QObject {
    Q_OBJECT

private:
    // A failed check returns from this helper only; the calling test carries on with the failure
    // recorded.
    static void saveHosts(const QString& path, const QStringList& names) {
        QString error;
        QVERIFY2(TestHosts::saveFile(path, names, &error), qPrintable(error));
    }
    static QStringList namesIn(const QString& path) { return TestHosts::namesInFile(path); }
    // Builds a new store on each call, over the same state folder that the history command is
    // given below.
    static std::vector<tpconf::VersionStore::Version> versionsOf(const QString& path) {
        tpconf::VersionStore store(tpconf::systemfolders::UserStateFolder());
        std::vector<tpconf::VersionStore::Version> versions;
        QString reason;
        store.versions(path, &versions, &reason);
        return versions;
    }

private slots:
    // The state folder is the test's own on every system.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void eachSaveKeepsWhatItWroteAndWhatItWroteOver() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("hosts.TPD");
        saveHosts(path, {"original"});
        app.main->OpenFile(path);
        // Opening keeps nothing.
        QVERIFY(versionsOf(path).empty());

        // Each reading is one higher than the last, so saves made in quick succession still get
        // rising times.
        long long now = 1'800'000'000;
        app.main->versionKeeper().setClock([&now] { return now++; });
        app.main->document().addHost(TestHosts::make("second"));
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);
        app.main->document().addHost(TestHosts::make("third"));
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);

        const auto versions = versionsOf(path);
        // Two saves give three versions: the first keeps the original and its own result, the
        // second adds only its result, since what it overwrites is already kept.
        QCOMPARE(versions.size(), std::size_t{3});
        QCOMPARE(namesIn(versions[0].path), (QStringList{"original", "second", "third"}));
        QCOMPARE(namesIn(versions[1].path), (QStringList{"original", "second"}));
        QCOMPARE(namesIn(versions[2].path), QStringList{"original"});
        QVERIFY(app.platform.messages().isEmpty());

        // tpd history lists them newest first, with their host counts and paths.
        QTemporaryFile out;
        QVERIFY(out.open());
        std::FILE* stream = std::fopen(QFile::encodeName(out.fileName()).constData(), "wb");
        QVERIFY(stream);
        const int rc =
            tpconf::HistoryCommand(tpconf::systemfolders::UserStateFolder(), stream, stderr)
                .run({path});
        // Closing flushes the buffered output; reading through the other handle before this could
        // miss lines.
        std::fclose(stream);
        QCOMPARE(rc, 0);
        const QStringList lines =
            QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(QStringLiteral("ホスト 3 件")), qPrintable(lines[0]));
        QVERIFY(lines[0].endsWith(QDir::toNativeSeparators(versions[0].path)));
        QVERIFY2(lines[2].contains(QStringLiteral("ホスト 1 件")), qPrintable(lines[2]));
    }

    void aHistoryThatCannotBeKeptIsSaidOnceAndFailsNoSave() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("hosts.TPD");
        // Something that is no folder where the history goes.
        const QString state = tpconf::systemfolders::UserStateFolder();
        // Opening a file for writing creates no parent folders, so the state folder has to exist
        // first.
        QVERIFY(QDir().mkpath(state));
        QFile blocker(state + QStringLiteral("/history"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        app.main->document().addHost(TestHosts::make("one"));
        // The name is queued before the call because the new document has none; the later save
        // reuses it.
        app.platform.setNextFileName(path);
        QCOMPARE(app.main->As1Click(), TfrmMain::SaveOutcome::Written);
        app.main->document().addHost(TestHosts::make("two"));
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);

        QCOMPARE(namesIn(path), (QStringList{"one", "two"}));
        const QStringList messages = app.platform.messages();
        // Both saves meet the obstacle, yet one message is expected, not two.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("履歴を保存できませんでした: ")),
                 qPrintable(messages[0]));
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
