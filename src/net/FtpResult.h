#pragma once

namespace tpconf {

// How one request to an FTP server ended, in the terms the check reports. The server's
// own reply text is never kept: it could repeat what the user sent.
enum class FtpStatus {
    Ok,
    Cancelled,        // the user's cancel
    BadHost,          // the host name holds characters no host name has
    BadLogin,         // the user ID or password holds control characters
    BadName,          // a folder or file name holds control characters
    HostNotFound,     // the name does not resolve
    ConnectFailed,    // refused or unreachable
    TimedOut,         // no connection, reply or progress within the time allowed
    LoginDenied,      // user ID or password refused
    NotFound,         // no such folder or file (or one the user may not enter)
    Closed,           // the server closed the connection before the reply was whole
    NotFtp,           // the replies are not FTP
    NoDataConnection, // the data connection of a listing could not be made
    ListUnsupported,  // the server refused the listing command
    ListUnreadable,   // a plain listing in a layout no parser knows
    TooLarge,         // a listing beyond the size the program reads
    LocalError,       // on this computer: out of memory, the library failed to start
    NoProtocolLimit,  // the library would not be limited to plain FTP, so nothing was sent
    Failed,           // any other refusal; the library's code says which
};

// Every request can fail, so a result that nobody looks at is a fault of the caller.
struct [[nodiscard]] FtpResult {
    FtpStatus status = FtpStatus::Ok;
    long reply = 0;   // the server's last reply code, 0 when there was none
    int curlCode = 0; // libcurl's code, for the rare failures without a name of their own

    bool ok() const { return status == FtpStatus::Ok; }
};

} // namespace tpconf
