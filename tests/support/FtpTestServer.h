#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server for a test (tests/support/ftp_test_server.py on Debian's pyftpdlib),
// on 127.0.0.1 and a free port, serving a fresh temporary folder. It is stopped when the
// object goes. The tree it serves and its login are described in the script.
class FtpTestServer {
public:
    enum class Kind {
        Normal,
        NoMlsd, // refuses MLSD, so clients fall back to LIST
        Silent, // accepts connections and never says a word
    };

    static constexpr const char* kUser = "taro";
    static constexpr const char* kPassword = "secret";
    // The name of the code page 932 file in pub/, "日本語.txt", as bytes.
    static QByteArray japaneseName();
    // The modification time of pub/readme.txt, seconds since 1970 UTC.
    static constexpr qint64 kReadmeTime = 1704164645;

    explicit FtpTestServer(Kind kind = Kind::Normal);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // 0 when the server did not start; `error()` then says why.
    int port() const { return port_; }
    QString error() const { return error_; }

    // A port on 127.0.0.1 that refuses connections: it was free a moment ago.
    static int refusingPort();

private:
    QTemporaryDir folder_;
    QString lease_; // the server serves for as long as this file exists
    QProcess process_;
    int port_ = 0;
    QString error_;
};
