#pragma once

#include <string>

namespace tpconf {

// Where and how long to wait. The download tool speaks plain FTP on port 21; tests and
// servers reached through a tunnel give another port.
struct FtpOptions {
    static constexpr int kDownloadToolPort = 21;

    int port = kDownloadToolPort;
    int connectSeconds = 15; // to connect and log in
    int idleSeconds = 30;    // without a reply or a byte of a listing

    // Every wait on the server, the connection included, bounded by `seconds`.
    static FtpOptions withTimeout(int seconds, int port = kDownloadToolPort) {
        FtpOptions options;
        options.port = port;
        options.connectSeconds = seconds;
        options.idleSeconds = seconds;
        return options;
    }
};

// The login, with texts as the host record holds them: bytes of code page 932.
struct FtpServer {
    std::string host;
    std::string user;
    std::string password;
};

} // namespace tpconf
