#include "FtpTestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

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

// The server's own name for a file in its scratch folder.
QString OnServer(const QString& path) {
    return kScratchOnServer + path.mid(kScratch.size());
}

// The port the server put into `portFile`: "PORT <n>", or "ERROR <why>" when it could
// not start. The server says it in a file: under Wine no pipe reaches a Linux program.
int ReadPort(QProcess& process, const QString& portFile, QString* error) {
    const QDeadlineTimer deadline(20000);
    QFile file(portFile);
    while (!file.exists() && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForFinished(50);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the FTP test server did not start");
        return 0;
    }
    const QByteArray line = file.readAll().trimmed();
    if (!line.startsWith("PORT ")) {
        *error = QStringLiteral("the FTP test server did not start: ") + QString::fromUtf8(line);
        return 0;
    }
    return line.mid(5).toInt();
}

} // namespace

FtpTestServer::FtpTestServer(Kind kind) : folder_(ScratchTemplate()) {
    EnsureApplication();
    const QString portFile = folder_.filePath(QStringLiteral("port"));
    lease_ = folder_.filePath(QStringLiteral("serving"));
    QFile(lease_).open(QIODevice::WriteOnly);
    QStringList args{
        QStringLiteral(TPCONF_FTP_TEST_SERVER), OnServer(folder_.filePath(QStringLiteral("root"))),
        QStringLiteral("--port-file"),          OnServer(portFile),
        QStringLiteral("--while-exists"),       OnServer(lease_)};
    if (kind == Kind::NoMlsd) {
        args << QStringLiteral("--no-mlsd");
    } else if (kind == Kind::Silent) {
        args << QStringLiteral("--silent");
    }
    process_.start(QStringLiteral(TPCONF_PYTHON3), args);
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("python3 did not start: ") + process_.errorString();
        return;
    }
    port_ = ReadPort(process_, portFile, &error_);
}

FtpTestServer::~FtpTestServer() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    // The server ends once its lease is gone; a kill is the fallback.
    QFile::remove(lease_);
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

int FtpTestServer::refusingPort() {
    EnsureApplication();
    QTemporaryDir folder(ScratchTemplate());
    const QString portFile = folder.filePath(QStringLiteral("port"));
    QProcess probe;
    probe.start(QStringLiteral(TPCONF_PYTHON3),
                {QStringLiteral(TPCONF_FTP_TEST_SERVER), QStringLiteral("--free-port"),
                 QStringLiteral("--port-file"), OnServer(portFile)});
    QString error;
    const int port = probe.waitForStarted(10000) ? ReadPort(probe, portFile, &error) : 0;
    probe.waitForFinished(10000);
    return port;
}
