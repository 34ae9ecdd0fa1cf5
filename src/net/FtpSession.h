#pragma once

#include "FtpOptions.h"
#include "FtpResult.h"
#include "RemoteEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpconf {

class FtpCancel;
class LibCurl;

// One login on an FTP server, through libcurl: log in, go to a folder, list it, and ask
// for the size and time of a name. The control connection is kept from one request to the
// next. No FTP command is written here; libcurl speaks the protocol.
//
// Every wait is bounded: the connection and login by `connectSeconds`, every further reply
// and every stretch of a listing without a byte by `idleSeconds`, and a whole request by a
// ceiling of its own. A cancel breaks the wait at once. Nothing here logs, and the password
// goes to libcurl only, never into a URL, a message or libcurl's verbose output (off).
//
// A session is used from one thread at a time; only the cancel may come from another.
class FtpSession {
public:
    // The largest listing read, in bytes, and so the most names one folder can show.
    static constexpr std::size_t kMaxListingBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxListingEntries = 200000;

    FtpSession(FtpServer server, const FtpOptions& options, FtpCancel* cancel = nullptr);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in; the current folder is then the one the login lands in.
    FtpResult login();

    // Changes the current folder to `path`, relative to it or absolute. NotFound when the
    // folder is not there (or may not be entered); the current folder then stays.
    FtpResult changeDirectory(std::string_view path);
    const std::string& currentDirectory() const { return current_; }

    // The names in the folder `path` (relative to the current one; empty for itself): by
    // MLSD where the server has it, otherwise by LIST, read by libcurl's listing parser.
    FtpResult list(std::string_view path, std::vector<RemoteEntry>* entries);

    // The size and time of the file `path` (SIZE, MDTM), relative to the current folder.
    // NotFound when there is no such file, also when `path` is a folder.
    FtpResult fileInfo(std::string_view path, RemoteEntry* entry);

    // Whether `path` is a folder that can be entered; the current folder stays.
    FtpResult probeFolder(std::string_view path);

    // Whether the last listing came from MLSD; empty before one was asked for.
    std::optional<bool> usesMlsd() const { return mlsd_; }

private:
    struct Request;
    // libcurl's handles, in a header of their own so that users of a session need not see
    // libcurl's.
    struct Handles;
    FtpResult checkedText() const;
    FtpResult perform(Request& request);
    FtpResult result(int code) const;

    FtpServer server_;
    FtpOptions options_;
    FtpCancel* cancel_;
    const LibCurl* curl_ = nullptr;
    std::unique_ptr<Handles> handles_;
    std::string current_;
    std::optional<bool> mlsd_;
};

} // namespace tpconf
