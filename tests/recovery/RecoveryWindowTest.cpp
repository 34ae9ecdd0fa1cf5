#include "AppFixture.h"
#include "HostDataCodec.h"
#include "HostDataFile.h"
#include "RecoveryHeader.h"
#include "RecoverySlot.h"
#include "RecoveryStore.h"
#include "RecoveryWriter.h"
#include "SystemFile.h"
#include "SystemFolders.h"
#include "TestHosts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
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
// next one.
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    AppFixture fixture;
    TfrmMain* main = fixture.main;
    tpconf::RecoveryWriter* writer = main->recoveryWriter();
    if (!writer) {
        return 3;
    }
    writer->setDelays(20, 100);
    const QString mode = QString::fromLocal8Bit(argv[2]);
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

private:
    QProcess process_;
    QByteArray output_;
};

QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("recovery-*")}, QDir::Files, QDir::Name);
}

QString question(const QString& file, int hosts) {
    return QStringLiteral("前回、保存されていない変更が残っています（「%1」、%2 件のホスト）。"
                          "復元しますか？")
        .arg(file)
        .arg(hosts);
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
        {
            Child child(state_.path(), {QStringLiteral("file"), path, QStringLiteral("new one")});
            QVERIFY(child.waitFor("written"));
            child.kill();
        }
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions(),
                 QStringList{question(QDir::toNativeSeparators(path), 2)});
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
            QCOMPARE(app.platform.questions(), QStringList{question("無題", 1)});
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
        AppFixture app;
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions(), QStringList{question("無題", 1)});
        QCOMPARE(TestHosts::names(app.main), QStringList{"whole"});
        QVERIFY(QDir(folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    }

    // Two windows keep a file each; both are offered, one after the other.
    void twoWindowsKeepTheirOwn() {
        {
            Child one(state_.path(), {QStringLiteral("edits"), QStringLiteral("one")});
            Child two(state_.path(),
                      {QStringLiteral("edits"), QStringLiteral("two"), QStringLiteral("three")});
            QVERIFY(one.waitFor("written"));
            QVERIFY(two.waitFor("written"));
            one.kill();
            two.kill();
        }
        QCOMPARE(recoveryFiles(folder()).size(), 6);
        AppFixture app;
        QVERIFY(!app.main->OfferRecovery());
        QStringList asked = app.platform.questions();
        asked.sort();
        QCOMPARE(asked, (QStringList{question("無題", 1), question("無題", 2)}));

        app.platform.clear();
        app.platform.setNextAnswer(tpconf::Platform::Answer::No);
        app.platform.setNextAnswer(tpconf::Platform::Answer::Yes);
        QVERIFY(app.main->OfferRecovery());
        QCOMPARE(app.platform.questions().size(), 2);
        const QStringList names = TestHosts::names(app.main);
        QVERIFY2(names == QStringList{"one"} || names == (QStringList{"two", "three"}),
                 qPrintable(names.join(',')));
    }

    // A recovery file that cannot be read goes the way of a damaged host data file: its
    // message, then the offer of the hosts still whole. Declined, it stays.
    void damagedRecoveryFileGoesThroughSalvage() {
        QString reason;
        QVERIFY(tpconf::systemfile::CreatePrivateFolder(folder(), &reason));
        const tpconf::RecoverySlot slot(folder(), QStringLiteral("recovery-cut"));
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
        const tpconf::RecoverySlot slot(folder(), QStringLiteral("recovery-planted"));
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
                 QStringList{question(
                     relative ? QStringLiteral("無題") : QDir::toNativeSeparators(victim), 1)});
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
