#include "FtpTestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

QByteArray FtpTestServer::japaneseName() {
    // "日本語.txt" in code page 932.
    return QByteArray("\x93\xfa\x96\x7b\x8c\xea.txt");
}

namespace {

// The server is a program of the build machine. Under Wine the test is not, so the two
// name one folder differently; the server's files lie in a folder both can reach.
const QString kScratch = QStringLiteral(TPCONF_SERVER_SCRATCH);
const QString kScratchOnServer = QStringLiteral(TPCONF_SERVER_SCRATCH_ON_SERVER);

QString ScratchTemplate() {
    QDir().mkpath(kScratch);
    return kScratch + QStringLiteral("/ftp-XXXXXX");
}

// The application object a process needs; GoogleTest programs have none of their own.
void EnsureApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "ftp-test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

// Reads the first line, "PORT <n>", of a server just started; 0 when it says anything else.
int ReadPort(QProcess& process, QString* error) {
    const QDeadlineTimer deadline(20000);
    while (!process.canReadLine() && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
    }
    const QByteArray line = process.readLine().trimmed();
    if (!line.startsWith("PORT ")) {
        *error = QStringLiteral("the FTP test server did not start: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return 0;
    }
    return line.mid(5).toInt();
}

} // namespace

FtpTestServer::FtpTestServer(Kind kind) : folder_(ScratchTemplate()) {
    EnsureApplication();
    const QString root =
        kScratchOnServer + folder_.path().mid(kScratch.size()) + QStringLiteral("/root");
    QStringList args{QStringLiteral(TPCONF_FTP_TEST_SERVER), root};
    if (kind == Kind::NoMlsd) {
        args << QStringLiteral("--no-mlsd");
    } else if (kind == Kind::Silent) {
        args << QStringLiteral("--silent");
    }
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QStringLiteral(TPCONF_PYTHON3), args);
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("python3 did not start: ") + process_.errorString();
        return;
    }
    // The first line names the port; a server that cannot start says why and ends.
    port_ = ReadPort(process_, &error_);
}

FtpTestServer::~FtpTestServer() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // The server ends when its input closes; a kill is the fallback.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

int FtpTestServer::refusingPort() {
    EnsureApplication();
    QProcess probe;
    probe.start(QStringLiteral(TPCONF_PYTHON3),
                {QStringLiteral(TPCONF_FTP_TEST_SERVER), QStringLiteral("--free-port")});
    QString error;
    const int port = probe.waitForStarted(10000) ? ReadPort(probe, &error) : 0;
    probe.waitForFinished(10000);
    return port;
}
