#include "FtpTestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

QByteArray FtpTestServer::japaneseName() {
    // "日本語.txt" in code page 932.
    return QByteArray("\x93\xfa\x96\x7b\x8c\xea.txt");
}

FtpTestServer::FtpTestServer(Kind kind) {
    // A process needs the application object; GoogleTest programs have none of their own.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "ftp-test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    QStringList args{QStringLiteral(TPCONF_FTP_TEST_SERVER), folder_.filePath("root")};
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
    const QDeadlineTimer deadline(20000);
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.state() == QProcess::Running) {
        process_.waitForReadyRead(200);
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("PORT ")) {
        error_ = QStringLiteral("the FTP test server did not start: ") +
                 QString::fromLocal8Bit(process_.readAllStandardError());
        return;
    }
    port_ = line.mid(5).toInt();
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
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    const int port = probe.serverPort();
    probe.close();
    return port;
}
