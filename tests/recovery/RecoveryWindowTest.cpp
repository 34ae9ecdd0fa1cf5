#include "AppFixture.h"
#include "HostDataCodec.h"
#include "HostDataFile.h"
#include "PrivateFolder.h"
#include "RecoveryHeader.h"
#include "RecoveryOffer.h"
#include "RecoverySlot.h"
#include "RecoveryStore.h"
#include "RecoveryWriter.h"
#include "SaveFaults.h"
#include "SessionEndWatcher.h"
#include "SystemFile.h"
#include "SystemFiles.h"
#include "SystemFolders.h"
#include "TestHosts.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

// The window that is killed is this test program itself, started again as a child: the
// same window, document and recovery writer as the program, in a process of its own that
// the test kills the way a crash or a power cut ends it (QProcess::kill: SIGKILL, and
// TerminateProcess on Windows). Its state folder is the test's.
namespace {

const char* const kChildFlag = "--recovery-child";

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Modes: "edits NAME..." adds the hosts to a new list; "file PATH NAME..." opens the file
// first; "midwrite NAME" writes the host, then stops for good halfway through writing the
// next one; "unwritten NAME..." adds the hosts and says "edited" long before the recovery
// file would be written; "interrupted NAME..." does the same, then sends itself SIGINT, as
// Ctrl+C in its terminal would.
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    AppFixture fixture;
    TfrmMain* main = fixture.main;
    tpconf::RecoveryWriter* writer = main->recoveryWriter();
    if (!writer) {
        return 3;
    }
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const bool unwritten =
        mode == QLatin1String("unwritten") || mode == QLatin1String("interrupted");
    if (unwritten) {
        writer->setDelays(600000, 600000);
    } else {
        writer->setDelays(20, 100);
    }
    int first = 3;
    if (mode == QLatin1String("file")) {
        main->OpenFile(QString::fromLocal8Bit(argv[3]));
        first = 4;
    }
    QObject::connect(writer, &tpconf::RecoveryWriter::written, [&](bool ok, const QString&) {
        if (!ok) {
            say("failed");
            return;
        }
        say("written");
        if (mode == QLatin1String("midwrite")) {
            writer->setMidWriteHook([] {
                say("mid");
                for (;;) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                }
            });
            main->document().addHost(TestHosts::make(QStringLiteral("never whole")));
        }
    });
    for (int i = first; i < argc; ++i) {
        main->document().addHost(TestHosts::make(QString::fromLocal8Bit(argv[i])));
    }
    if (unwritten) {
        say("edited");
    }
    if (mode == QLatin1String("interrupted")) {
        QTimer::singleShot(0, [] { std::raise(SIGINT); });
    }
    return app.exec();
}

// A child window, stopped once it printed `until`.
class Child {
public:
    Child(const QString& stateHome, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       QStringList{QString::fromLatin1(kChildFlag)} + arguments);
    }
    ~Child() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool waitFor(const QByteArray& line) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            output_ += process_.readAllStandardOutput();
            // A Windows child's standard output is text: its lines end in "\r\n".
            for (const QByteArray& said : output_.split('\n')) {
                if (said.trimmed() == line) {
                    return true;
                }
            }
            if (process_.state() == QProcess::NotRunning) {
                return false;
            }
            process_.waitForReadyRead(100);
        }
        return false;
    }
    void kill() {
        process_.kill();
        process_.waitForFinished();
    }
    // Asks it to end as the system does (SIGTERM); true when it ended by itself, with 0.
    bool terminate() {
        process_.terminate();
        return endedByItself();
    }
    bool endedByItself() {
        return process_.waitForFinished(20000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QProcess process_;
    QByteArray output_;
};

QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("recovery-*")}, QDir::Files, QDir::Name);
}

// The recovery headers in the folder, by their host counts.
QMap<int, tpconf::RecoveryHeader> headers(const QString& folder) {
    QMap<int, tpconf::RecoveryHeader> found;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("recovery-*.json")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        tpconf::RecoveryHeader header;
        if (file.open(QIODevice::ReadOnly) &&
            tpconf::RecoveryHeader::fromJson(file.readAll(), &header)) {
            found.insert(header.hosts, header);
        }
    }
    return found;
}

// The local time of the last change that the header with this many hosts gives.
QString changedAt(const QString& folder, int hosts) {
    return QDateTime::fromMSecsSinceEpoch(headers(folder).value(hosts).changed)
        .toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString question(const QString& file, int hosts, const QString& time) {
    return QStringLiteral("前回、保存されていない変更が残っています（「%1」、%2 件のホスト、%3）。"
                          "復元しますか？")
        .arg(file)
        .arg(hosts)
        .arg(time);
}

// The rows of the list of what was left: file, time, host count.
QStringList rowsOf(QDialog* dialog) {
    QStringList rows;
    const auto* list = dialog->findChild<QTreeWidget*>();
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2);
    }
    return rows;
}

} // namespace

class RecoveryWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir state_;
    QString folder() const { return state_.filePath(QStringLiteral("TPConf")); }

private slots:
    void init() {
        QVERIFY(state_.isValid());
        QDir(folder()).removeRecursively();
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
        QCOMPARE(tpconf::systemfolders::UserStateFolder(), folder());
    }
    void cleanup() { qunsetenv("XDG_STATE_HOME"); }

    // Killed after edits of an opened file: はい brings them back as unsaved changes of
    // that file, and saving then asks nothing, since the file is as it was opened.
    void editsComeBackAfterAKill() {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("hosts.TPD"));
        tpconf::HostList saved;
        saved.append(TestHosts::make(QStringLiteral("保存済み")));
        QString error;
        QVERIFY(tpconf::HostDataFile::save(path, saved, &error));
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        {
            Child child(state_.path(), {QStringLiteral("file"), path, QStringLiteral("new one")});
            QVERIFY(child.waitFor("written"));
            child.kill();
        }
        // The time of the last change, which the question gives, is kept with the hosts.
        const qint64 changed = headers(folder()).value(2).changed;
        QVERIFY(changed >= started && changed <= QDateTime::currentMSecsSinceEpoch());
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions(),
                 QStringList{question(QDir::toNativeSeparators(path), 2, changedAt(folder(), 2))});
        QCOMPARE(app.platform.shown.at(0).caption, QStringLiteral("Tidepull!"));
        QCOMPARE(app.platform.shown.at(0).buttons, tpconf::Platform::Buttons::YesNoCancel);
        QCOMPARE(TestHosts::names(app.main), (QStringList{"保存済み", "new one"}));
        QCOMPARE(app.main->document().fileName(), path);
        QVERIFY(app.main->document().isModified());
        // The child's files are gone; this window's own hold the hosts now.
        const QStringList left = recoveryFiles(folder());
        QCOMPARE(left.size(), 3);
        QSet<QString> ids;
        for (const QString& name : left) {
            ids.insert(name.section(QLatin1Char('.'), 0, 0));
        }
        QCOMPARE(ids.size(), 1);

        app.platform.clear();
        QCOMPARE(app.main->Save1Click(), TfrmMain::SaveOutcome::Written);
        QVERIFY(app.platform.questions().isEmpty());
        tpconf::HostList back;
        QVERIFY(tpconf::HostDataFile::load(path, back, &error));
        QCOMPARE(back.count(), 2);
        // Saved: nothing is left to recover but this window's lock.
        QCOMPARE(recoveryFiles(folder()).size(), 1);
        QVERIFY(recoveryFiles(folder()).at(0).endsWith(QStringLiteral(".lock")));
    }

    // いいえ deletes what was left; キャンセル keeps it for the next start.
    void noDeletesCancelKeeps() {
        {
            Child child(state_.path(), {QStringLiteral("edits"), QStringLiteral("a")});
            QVERIFY(child.waitFor("written"));
            child.kill();
        }
        {
            AppFixture app;
            QVERIFY(!app.main->OfferRecovery()); // no answer queued: キャンセル
            QCOMPARE(app.platform.questions(),
                     QStringList{question("無題", 1, changedAt(folder(), 1))});
        }
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        QVERIFY(!app.main->OfferRecovery());
        QCOMPARE(app.platform.questions().size(), 1);
        QVERIFY(app.main->document().hosts().isEmpty());
        QCOMPARE(recoveryFiles(folder()).size(), 1); // this window's lock
        app.platform.clear();
        QVERIFY(!app.main->OfferRecovery());
        QVERIFY(app.platform.questions().isEmpty());
    }

    // Killed halfway through a write: the last whole write comes back, and what the cut
    // write left goes with it.
    void killDuringARecoveryWrite() {
        {
            Child child(state_.path(), {QStringLiteral("midwrite"), QStringLiteral("whole")});
            QVERIFY(child.waitFor("mid"));
            child.kill();
        }
        QVERIFY(!QDir(folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
        const QString time = changedAt(folder(), 1);
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions(), QStringList{question("無題", 1, time)});
        QCOMPARE(TestHosts::names(app.main), QStringList{"whole"});
        QVERIFY(QDir(folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    }

    // Two windows keep a file each: one list shows both, newest first; Esc keeps them,
    // the ticked one is deleted, and Enter restores the one picked.
    void twoWindowsKeepTheirOwn() {
        {
            Child one(state_.path(), {QStringLiteral("edits"), QStringLiteral("one")});
            QVERIFY(one.waitFor("written"));
            Child two(state_.path(),
                      {QStringLiteral("edits"), QStringLiteral("two"), QStringLiteral("three")});
            QVERIFY(two.waitFor("written"));
            one.kill();
            two.kill();
        }
        QCOMPARE(recoveryFiles(folder()).size(), 6);
        QStringList expected{QStringLiteral("無題|%1|1").arg(changedAt(folder(), 1)),
                             QStringLiteral("無題|%1|2").arg(changedAt(folder(), 2))};
        if (headers(folder()).value(2).changed >= headers(folder()).value(1).changed) {
            std::swap(expected[0], expected[1]);
        }
        AppFixture app;
        QStringList rows;
        OnNextModal([&](QDialog* dialog) {
            rows = rowsOf(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!app.main->OfferRecovery());
        QCOMPARE(rows, expected);
        QVERIFY(app.platform.questions().isEmpty());
        // Both kept as they were (listing them only looked at their locks), and this
        // window's own lock.
        QCOMPARE(recoveryFiles(folder()).size(), 7);

        // The one host is ticked and deleted; the list comes back with the other, which
        // Enter restores.
        OnNextModal([&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>();
            const QList<QTreeWidgetItem*> found =
                list->findItems(QStringLiteral("1"), Qt::MatchExactly, 2);
            QCOMPARE(found.size(), 1);
            found.at(0)->setCheckState(0, Qt::Checked);
            OnNextModal([&](QDialog* next) {
                rows = rowsOf(next);
                QTest::keyClick(next, Qt::Key_Return);
            });
            QPushButton* discard = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("チェックしたものを削除(&D)")) {
                    discard = button;
                }
            }
            QVERIFY(discard && discard->isEnabled());
            QTest::mouseClick(discard, Qt::LeftButton);
        });
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(rows, QStringList{QStringLiteral("無題|%1|2").arg(changedAt(folder(), 2))});
        QCOMPARE(TestHosts::names(app.main), (QStringList{"two", "three"}));
        QVERIFY(app.platform.questions().isEmpty());
    }

    // A file named on the command line is offered only what was left of it, then opened
    // unless that was taken; what was left of other files waits for a start without one.
    void aNamedFileIsOfferedOnlyItsOwn() {
        QTemporaryDir files;
        const QString a = files.filePath(QStringLiteral("A.TPD"));
        const QString b = files.filePath(QStringLiteral("B.TPD"));
        const QString c = files.filePath(QStringLiteral("C.TPD"));
        QString error;
        for (const QString& path : {a, b, c}) {
            tpconf::HostList saved;
            saved.append(TestHosts::make(QFileInfo(path).baseName()));
            QVERIFY(tpconf::HostDataFile::save(path, saved, &error));
        }
        {
            Child one(state_.path(), {QStringLiteral("file"), a, QStringLiteral("A2")});
            Child two(state_.path(),
                      {QStringLiteral("file"), b, QStringLiteral("B2"), QStringLiteral("B3")});
            Child untitled(state_.path(), {QStringLiteral("edits"), QStringLiteral("x"),
                                           QStringLiteral("y"), QStringLiteral("z")});
            QVERIFY(one.waitFor("written"));
            QVERIFY(two.waitFor("written"));
            QVERIFY(untitled.waitFor("written"));
        }
        const QString timeOfA = changedAt(folder(), 2);
        const QString timeOfB = changedAt(folder(), 3);
        {
            // The same file under another spelling of its path.
            AppFixture app;
            app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
            app.main->StartWith(files.path() + QStringLiteral("/./A.TPD"));
            QCOMPARE(app.platform.questions(),
                     QStringList{question(QDir::toNativeSeparators(a), 2, timeOfA)});
            QCOMPARE(TestHosts::names(app.main), (QStringList{"A", "A2"}));
            QVERIFY(app.main->document().isModified());
        }
        {
            // Nothing was left of C: no question, and C is opened.
            AppFixture app;
            app.main->StartWith(c);
            QVERIFY(app.platform.questions().isEmpty());
            QCOMPARE(TestHosts::names(app.main), QStringList{"C"});
            QCOMPARE(app.main->document().fileName(), c);
            QVERIFY(!app.main->document().isModified());
        }
        {
            // Declined: B is opened as it was saved, and what was left of it stays.
            AppFixture app;
            app.main->StartWith(b); // no answer queued: キャンセル
            QCOMPARE(app.platform.questions(),
                     QStringList{question(QDir::toNativeSeparators(b), 3, timeOfB)});
            QCOMPARE(TestHosts::names(app.main), QStringList{"B"});
            QVERIFY(!app.main->document().isModified());
        }
        // A start without a file offers the rest.
        AppFixture app;
        QStringList rows;
        OnNextModal([&](QDialog* dialog) {
            rows = rowsOf(dialog);
            dialog->reject();
        });
        app.main->StartWith(QString());
        rows.sort();
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).startsWith(QDir::toNativeSeparators(b) + QStringLiteral("|")) &&
                     rows.at(1).startsWith(QStringLiteral("無題|")),
                 qPrintable(rows.join(QLatin1Char(','))));
    }

    // The system ends the program (a log-out, a service manager): the edit made just
    // before is in the recovery file, the lock is gone, and the program ended by itself.
    void aSignalKeepsTheEditAndLetsTheLockGo_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("SIGTERM") << QStringLiteral("unwritten");
        QTest::newRow("SIGINT") << QStringLiteral("interrupted");
    }
    void aSignalKeepsTheEditAndLetsTheLockGo() {
        QFETCH(QString, mode);
        if (!tpconf::SessionEndWatcher::endsOnSignals()) {
            QSKIP("no POSIX signals on this system");
        }
        {
            Child child(state_.path(), {mode, QStringLiteral("just typed")});
            QVERIFY(child.waitFor("edited"));
            if (mode == QLatin1String("unwritten")) {
                QCOMPARE(recoveryFiles(folder()).size(), 1); // its lock alone
                QVERIFY(child.terminate());
            } else {
                QVERIFY(child.endedByItself());
            }
        }
        const QStringList left = recoveryFiles(folder());
        QCOMPARE(left.size(), 2);
        for (const QString& name : left) {
            QVERIFY2(!name.endsWith(QStringLiteral(".lock")), qPrintable(name));
        }
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(TestHosts::names(app.main), QStringList{"just typed"});
    }

    // A recovery file that cannot be read goes the way of a damaged host data file: its
    // message, then the offer of the hosts still whole. Declined, it stays.
    void damagedRecoveryFileGoesThroughSalvage() {
        QString reason;
        auto stateFolder = std::make_shared<tpconf::PrivateFolder>();
        QVERIFY(stateFolder->open(folder(), &reason));
        const tpconf::RecoverySlot slot(stateFolder, QStringLiteral("recovery-cut"));
        tpconf::HostList hosts;
        hosts.append(TestHosts::make(QStringLiteral("intact")));
        hosts.append(TestHosts::make(QStringLiteral("cut")));
        std::string image;
        QVERIFY(tpconf::HostDataCodec::encode(hosts, tpconf::ScrambleKey::FromDraws(3, 4), &image,
                                              nullptr));
        image.resize(image.size() - 100);
        tpconf::RecoveryHeader header;
        QVERIFY(slot.write(header, image.data(), image.size(), &reason));

        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        QVERIFY(!app.main->OfferRecovery());
        QCOMPARE(app.platform.messages().size(), 1);
        QVERIFY(
            app.platform.messages().at(0).startsWith(slot.hostsPath() + "を開けませんでした。"));
        QCOMPARE(app.platform.questions().size(), 1);
        QVERIFY(QFileInfo::exists(slot.hostsPath()));

        app.platform.clear();
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(TestHosts::names(app.main), QStringList{"intact"});
        QVERIFY(app.main->document().fileName().isEmpty());
        QVERIFY(!QFileInfo::exists(slot.hostsPath()));
    }

    // A recovery write that fails (a full disk) is said once, in the words of a failed
    // save, not at every write; said again only after a write went well in between.
    void failedRecoveryWriteIsSaidOnce() {
        AppFixture app;
        tpconf::RecoveryWriter* writer = app.main->recoveryWriter();
        QVERIFY(writer);
        const QString lock = recoveryFiles(folder()).value(0);
        QVERIFY(lock.endsWith(QStringLiteral(".lock")));
        const QString hostsPath =
            folder() + QLatin1Char('/') + lock.section(QLatin1Char('.'), 0, 0) + ".TPD";
        const QString said = hostsPath + QStringLiteral("に保存できませんでした。\n") +
                             tpconf::SaveFaults::reason(tpconf::SaveFaults::Step::Write);
        {
            const tpconf::ScopedSaveFault full(tpconf::SaveFaults::Step::Write,
                                               QStringLiteral("recovery-"));
            for (const char* name : {"a", "b", "c"}) {
                app.main->document().addHost(TestHosts::make(QString::fromUtf8(name)));
                writer->flush();
            }
            QTRY_COMPARE(app.platform.messages(), QStringList{said});
            QTest::qWait(0);
            QCOMPARE(app.platform.messages().size(), 1);
        }
        app.main->document().addHost(TestHosts::make(QStringLiteral("d")));
        writer->flush();
        QVERIFY(QFileInfo::exists(hostsPath));
        const tpconf::ScopedSaveFault full(tpconf::SaveFaults::Step::Write,
                                           QStringLiteral("recovery-"));
        app.main->document().addHost(TestHosts::make(QStringLiteral("e")));
        writer->flush();
        QTRY_COMPARE(app.platform.messages(), (QStringList{said, said}));
    }

    // A state folder that cannot be used is said once, at the first change that it
    // leaves unkept; a link planted among the recovery files is said at the start and
    // never followed.
    void unsafeStateIsSaidOnce() {
        std::string why;
        QVERIFY(QDir().mkpath(folder()));
        if (!tpconf::test::SetFileMode(folder(), 0755, &why)) {
            QSKIP(why.c_str());
        }
        {
            AppFixture app;
            QVERIFY(!app.main->recoveryWriter());
            app.main->document().addHost(TestHosts::make(QStringLiteral("a")));
            app.main->document().addHost(TestHosts::make(QStringLiteral("b")));
            QTRY_COMPARE(
                app.platform.messages(),
                QStringList{folder() + QStringLiteral("に保存できませんでした。\n"
                                                      "ほかのユーザーも使えるフォルダーです")});
            QCOMPARE(recoveryFiles(folder()), QStringList());
            app.platform.setNextAnswer(tpconf::Platform::Answer::No);
            QVERIFY(app.main->close());
        }
        QVERIFY(tpconf::test::SetFileMode(folder(), 0700, &why));
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.TPD"));
        QString error;
        QVERIFY(tpconf::HostDataFile::save(victim, tpconf::HostList(), &error));
        if (!tpconf::test::MakeSymbolicLink(victim, folder() + "/recovery-planted.TPD", &why)) {
            QSKIP(why.c_str());
        }
        AppFixture app;
        QTRY_COMPARE(app.platform.messages().size(), 1);
        QCOMPARE(app.platform.messages().at(0),
                 folder() + QStringLiteral("の次のものは通常のファイルではないため、使いません。\n"
                                           "recovery-planted.TPD"));
        QVERIFY(!app.main->OfferRecovery());
        QVERIFY(app.platform.questions().isEmpty());
    }

    // A header planted by another program decides nothing about where 上書き保存 writes: a
    // name that is no absolute path of a host data file brings the hosts back as 無題, and a
    // file that is there when the header says it was not is asked about first.
    void aPlantedHeaderNeverChoosesWhereASaveWrites_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("relative name of another kind of file") << true;
        QTest::newRow("absolute name of a file said not to exist") << false;
    }
    void aPlantedHeaderNeverChoosesWhereASaveWrites() {
        QFETCH(bool, relative);
        QTemporaryDir files;
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("work")));
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("data")));
        const QString victim = files.filePath(relative ? QStringLiteral("data/victim.txt")
                                                       : QStringLiteral("data/victim.TPD"));
        tpconf::HostList theirs;
        theirs.append(TestHosts::make(QStringLiteral("theirs")));
        QString error;
        QVERIFY(tpconf::HostDataFile::save(victim, theirs, &error));
        const QByteArray before = [&] {
            QFile file(victim);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const QString named = relative ? QStringLiteral("../data/victim.txt") : victim;

        QVERIFY(tpconf::systemfile::CreatePrivateFolder(folder(), &error));
        auto stateFolder = std::make_shared<tpconf::PrivateFolder>();
        QVERIFY(stateFolder->open(folder(), &error));
        const tpconf::RecoverySlot slot(stateFolder, QStringLiteral("recovery-planted"));
        tpconf::HostList planted;
        planted.append(TestHosts::make(QStringLiteral("planted")));
        QVERIFY(tpconf::HostDataFile::save(slot.hostsPath(), planted, &error));
        QFile header(slot.headerPath());
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write(QStringLiteral("{\"format\":1,\"file\":\"%1\",\"unsaved\":true,\"hosts\":1,"
                                    "\"opened\":{\"exists\":false,\"size\":0,\"modified\":0,"
                                    "\"sha256\":\"\"}}")
                         .arg(named)
                         .toUtf8());
        header.close();

        const QString plantedAt =
            QFileInfo(slot.hostsPath()).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        // Where a relative name would lead, for the whole test.
        struct WorkingFolder {
            const QString home = QDir::currentPath();
            ~WorkingFolder() { QDir::setCurrent(home); }
        } workingFolder;
        QVERIFY(QDir::setCurrent(files.filePath(QStringLiteral("work"))));
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions(),
                 QStringList{
                     question(relative ? QStringLiteral("無題") : QDir::toNativeSeparators(victim),
                              1, plantedAt)});
        QCOMPARE(TestHosts::names(app.main), QStringList{"planted"});
        QCOMPARE(app.main->document().fileName(), relative ? QString() : victim);

        // Ctrl+S: a name is asked for (and not given), or the question of a changed file
        // comes, answered with Enter's いいえ.
        app.platform.clear();
        QTest::keyClick(app.control<QWidget>("ListViewHost"), Qt::Key_S, Qt::ControlModifier);
        if (relative) {
            QCOMPARE(app.platform.fileRequests.size(), 1);
            QVERIFY(app.platform.fileRequests[0].save);
            QVERIFY(app.platform.questions().isEmpty());
        } else {
            QVERIFY(app.platform.fileRequests.isEmpty());
            QCOMPARE(app.platform.questions().size(), 1);
            QVERIFY(app.platform.questions()[0].endsWith(QStringLiteral(
                "は開いた後でほかのプログラムに変更されています。上書きしますか？")));
        }
        QFile after(victim);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(app.main->document().isModified());
    }

    // Closing without saving, after the question, leaves nothing to recover.
    void closingWithoutSavingDeletesIt() {
        AppFixture app;
        app.main->recoveryWriter()->setDelays(10, 10);
        app.main->document().addHost(TestHosts::make(QStringLiteral("x")));
        app.main->recoveryWriter()->flush();
        QCOMPARE(recoveryFiles(folder()).size(), 3);
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        QVERIFY(app.main->close());
        QCOMPARE(recoveryFiles(folder()).size(), 1);
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], kChildFlag) == 0) {
        return runChild(argc, argv);
    }
    QApplication app(argc, argv);
    // The state folder is the test's own on every system, as in the child windows.
    QStandardPaths::setTestModeEnabled(true);
    QTEST_SET_MAIN_SOURCE_PATH
    RecoveryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryWindowTest.moc"
