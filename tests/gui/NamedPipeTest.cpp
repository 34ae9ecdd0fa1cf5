#include "AppFixture.h"
#include "CommandLine.h"
#include "SystemFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// A named pipe that nobody writes, given to the window in each way a file comes in, is
// refused at once with a message: reading it would wait for a writer for good. Should the
// window wait all the same, a watchdog opens the pipe's writing end after a while, so the
// test fails instead of hanging.
namespace {

const char* const kChildFlag = "--named-pipe-child";
constexpr auto kAtOnce = std::chrono::seconds(10);

const QString kNotRegular = QStringLiteral("通常のファイルではありません（名前付きパイプ）");

class PipeWatchdog {
public:
    PipeWatchdog(const QString& pipe, std::chrono::milliseconds limit)
        : thread_([this, pipe, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (done_.wait_for(lock, limit, [this] { return finished_; })) {
                  return;
              }
              fired_ = true;
              // Knocks until the reader that waits, whenever it comes to the pipe, goes on.
              while (!finished_) {
                  lock.unlock();
                  tpconf::test::KnockOnNamedPipeFile(pipe);
                  lock.lock();
                  done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; });
              }
          }) {}
    ~PipeWatchdog() { finish(); }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // Whether the window had to be set free.
    bool finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// A named pipe by that name in `folder`; empty, with why, where the system has none.
QString makePipe(const QString& folder, const QString& name, std::string* why) {
    const QString pipe = QDir(folder).filePath(name);
    return tpconf::test::MakeNamedPipeFile(pipe, why) ? pipe : QString();
}

// The window as the program starts it with a file named on the command line, with the fake
// desktop; prints the messages it showed, then "done".
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    AppFixture fixture;
    QString file;
    QString error;
    if (CommandLine::parse({QStringLiteral("TPConf"), QString::fromLocal8Bit(argv[2])}, &file,
                           &error) != CommandLine::Action::Run) {
        return 2;
    }
    if (!fixture.main->OfferRecovery()) {
        fixture.main->OpenFile(QFileInfo(file).absoluteFilePath());
    }
    for (const QString& message : fixture.platform.messages()) {
        std::fputs(message.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

class NamedPipeTest : public QObject {
    Q_OBJECT

private slots:
    // ファイル > 開く: a host data file's name gets the reason the file could not be
    // opened; another name gets no hint of the import, which would have to read the pipe.
    void openRefusesANamedPipe_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("host data file's name")
            << "x.TPD"
            << QStringLiteral("を開けませんでした。\nファイル「x.TPD」を開けません: ") +
                   kNotRegular;
        QTest::newRow("site list's name")
            << "sitemanager.xml" << QStringLiteral("はタイドプルのファイルではありません");
    }
    void openRefusesANamedPipe() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        AppFixture app;
        QTemporaryDir dir;
        std::string why;
        const QString pipe = makePipe(dir.path(), name, &why);
        if (pipe.isEmpty()) {
            QSKIP(why.c_str());
        }
        app.platform.setNextFileName(pipe);
        PipeWatchdog watchdog(pipe, kAtOnce);
        app.control<QAction>("Open1")->trigger();
        QVERIFY2(!watchdog.finish(), "the window waited on the pipe");
        QCOMPARE(app.platform.messages(), QStringList{pipe + message});
        QVERIFY(app.platform.questions().isEmpty());
        QVERIFY(app.main->document().fileName().isEmpty());
    }

    // ファイル > 他のソフトから取り込み: refused before any dialog, with the reason.
    void importRefusesANamedPipe() {
        AppFixture app;
        QTemporaryDir dir;
        std::string why;
        const QString pipe = makePipe(dir.path(), QStringLiteral("sitemanager.xml"), &why);
        if (pipe.isEmpty()) {
            QSKIP(why.c_str());
        }
        app.platform.setNextFileName(pipe);
        PipeWatchdog watchdog(pipe, kAtOnce);
        app.control<QAction>("Import1")->trigger();
        QVERIFY2(!watchdog.finish(), "the window waited on the pipe");
        QCOMPARE(app.platform.messages(),
                 QStringList{pipe +
                             QStringLiteral("から取り込めませんでした。\nファイル「"
                                            "sitemanager.xml」を開けません: ") +
                             kNotRegular});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // `TPConf x.TPD` in the pipe's folder: the program of its own, ended by the test when
    // it does not end by itself.
    void commandLineRefusesANamedPipe() {
        QTemporaryDir dir;
        std::string why;
        const QString pipe = makePipe(dir.path(), QStringLiteral("x.TPD"), &why);
        if (pipe.isEmpty()) {
            QSKIP(why.c_str());
        }
        QTemporaryDir state;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(dir.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildFlag), QStringLiteral("x.TPD")});
        PipeWatchdog watchdog(pipe, kAtOnce);
        const bool ended =
            child.waitForFinished(static_cast<int>(std::chrono::milliseconds(kAtOnce * 3).count()));
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(!watchdog.finish(), "the window waited on the pipe");
        QVERIFY(ended);
        QCOMPARE(child.exitCode(), 0);
        const QString absolute = QFileInfo(pipe).absoluteFilePath();
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 absolute +
                     QStringLiteral("を開けませんでした。\nファイル「x.TPD」を開けません: ") +
                     kNotRegular + QStringLiteral("\ndone\n"));
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], kChildFlag) == 0) {
        return runChild(argc, argv);
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    NamedPipeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NamedPipeTest.moc"
