#include "FtpSession.h"

#include "CurlHandle.h"
#include "FtpCancel.h"
#include "FtpUrl.h"
#include "LibCurl.h"
#include "MlsdListing.h"

#include <chrono>

namespace tpconf {

namespace {

// A request that keeps sending, however slowly, still ends: no listing the program reads
// takes this long on a working line.
constexpr long kRequestCeilingSeconds = 600;

} // namespace

struct FtpSession::Handles {
    // Freed in the opposite order: the easy handle before the multi handle it ran in.
    CurlMulti multi;
    CurlEasy easy;
};

struct FtpSession::Request {
    enum class Kind { Command, FileInfo, Mlsd, List };

    Kind kind = Kind::Command;
    std::string url;
    std::string body;                 // MLSD's reply
    std::vector<RemoteEntry> entries; // LIST's entries, as libcurl's parser read them
    bool tooLarge = false;

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        const size_t bytes = size * count;
        if (request->body.size() + bytes > kMaxListingBytes) {
            request->tooLarge = true;
            return 0;
        }
        request->body.append(data, bytes);
        return bytes;
    }

    // libcurl calls this for every name of a LIST it parsed; the name is noted and its
    // download skipped.
    static long chunkBegin(const void* info, void* user, int /*remains*/) {
        auto* request = static_cast<Request*>(user);
        const auto* file = static_cast<const curl_fileinfo*>(info);
        if (request->entries.size() >= kMaxListingEntries) {
            request->tooLarge = true;
            return CURL_CHUNK_BGN_FUNC_FAIL;
        }
        const std::string_view name = file->filename ? file->filename : "";
        if (name.empty() || name == "." || name == "..") {
            return CURL_CHUNK_BGN_FUNC_SKIP;
        }
        RemoteEntry entry;
        entry.name.assign(name);
        switch (file->filetype) {
        case CURLFILETYPE_FILE:
            entry.kind = RemoteEntry::Kind::File;
            break;
        case CURLFILETYPE_DIRECTORY:
            entry.kind = RemoteEntry::Kind::Folder;
            break;
        case CURLFILETYPE_SYMLINK:
            entry.kind = RemoteEntry::Kind::Link;
            break;
        default:
            entry.kind = RemoteEntry::Kind::Other;
            break;
        }
        if (file->flags & CURLFINFOFLAG_KNOWN_SIZE) {
            entry.size = file->size;
        }
        if (file->strings.time) {
            entry.listedTime = file->strings.time;
        }
        request->entries.push_back(std::move(entry));
        return CURL_CHUNK_BGN_FUNC_SKIP;
    }

    static long chunkEnd(void* /*user*/) { return CURL_CHUNK_END_FUNC_OK; }

    // What libcurl hands on of a request without a body (the size and time as header
    // lines) is read through getinfo instead.
    static size_t discard(char* /*data*/, size_t size, size_t count, void* /*user*/) {
        return size * count;
    }
};

FtpSession::FtpSession(FtpServer server, const FtpOptions& options, FtpCancel* cancel)
    : server_(std::move(server)), options_(options), cancel_(cancel),
      handles_(std::make_unique<Handles>()) {
    if (const LibCurl* curl = LibCurl::get()) {
        curl_ = curl;
        handles_->multi = CurlMulti(curl, curl->multiInit());
        handles_->easy = CurlEasy(curl, curl->easyInit());
    }
    if (cancel_ && handles_->multi) {
        cancel_->attach(handles_->multi.get());
    }
}

FtpSession::~FtpSession() {
    if (cancel_) {
        cancel_->detach(handles_->multi.get());
    }
    // The handles go with `handles_`; the connection is closed with QUIT, unless a cancel
    // already dropped it.
}

FtpResult FtpSession::checkedText() const {
    if (!FtpUrl::isValidHost(server_.host)) {
        return {FtpStatus::BadHost};
    }
    // A line end in the user ID or password would end the command and start another.
    if (FtpUrl::hasControlBytes(server_.user) || FtpUrl::hasControlBytes(server_.password)) {
        return {FtpStatus::BadLogin};
    }
    return {};
}

FtpResult FtpSession::login() {
    if (const FtpResult bad = checkedText(); !bad.ok()) {
        return bad;
    }
    Request request;
    request.url = FtpUrl::folder(server_.host, options_.port, std::string_view());
    const FtpResult result = perform(request);
    if (result.ok()) {
        current_.clear();
    }
    return result;
}

FtpResult FtpSession::changeDirectory(std::string_view path) {
    const std::string target = FtpUrl::join(current_, path);
    const FtpResult result = probeFolder(path);
    if (result.ok()) {
        current_ = target;
    }
    return result;
}

FtpResult FtpSession::probeFolder(std::string_view path) {
    if (FtpUrl::hasControlBytes(path)) {
        return {FtpStatus::BadName};
    }
    Request request;
    request.url = FtpUrl::folder(server_.host, options_.port, FtpUrl::join(current_, path));
    return perform(request);
}

FtpResult FtpSession::fileInfo(std::string_view path, RemoteEntry* entry) {
    if (path.empty() || path.back() == '/' || FtpUrl::hasControlBytes(path)) {
        return {FtpStatus::BadName};
    }
    Request request;
    request.kind = Request::Kind::FileInfo;
    request.url = FtpUrl::file(server_.host, options_.port, FtpUrl::join(current_, path));
    const FtpResult result = perform(request);
    if (!result.ok()) {
        return result;
    }
    const std::size_t slash = path.rfind('/');
    entry->name.assign(slash == std::string_view::npos ? path : path.substr(slash + 1));
    entry->kind = RemoteEntry::Kind::File;
    curl_off_t size = -1;
    curl_off_t time = -1;
    curl_->easyGetinfo(handles_->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    curl_->easyGetinfo(handles_->easy.get(), CURLINFO_FILETIME_T, &time);
    entry->size = size;
    entry->modified = time;
    return result;
}

FtpResult FtpSession::list(std::string_view path, std::vector<RemoteEntry>* entries) {
    if (FtpUrl::hasControlBytes(path)) {
        return {FtpStatus::BadName};
    }
    const std::string folder = FtpUrl::join(current_, path);
    if (mlsd_ != false) {
        Request request;
        request.kind = Request::Kind::Mlsd;
        request.url = FtpUrl::folder(server_.host, options_.port, folder);
        const FtpResult result = perform(request);
        if (result.ok()) {
            mlsd_ = true;
            *entries = MlsdListing::parse(request.body);
            return result;
        }
        if (result.status != FtpStatus::ListUnsupported) {
            return result;
        }
        mlsd_ = false;
    }
    Request request;
    request.kind = Request::Kind::List;
    // libcurl's wildcard mode lists the folder, parses each line and offers every name.
    request.url = FtpUrl::folder(server_.host, options_.port, folder) + "*";
    FtpResult result = perform(request);
    if (result.status == FtpStatus::NotFound && result.curlCode == CURLE_REMOTE_FILE_NOT_FOUND) {
        // The folder was entered and the listing held no name.
        result = {};
    }
    if (result.ok()) {
        *entries = std::move(request.entries);
    }
    return result;
}

FtpResult FtpSession::perform(Request& request) {
    CURL* easy = handles_->easy.get();
    CURLM* multi = handles_->multi.get();
    if (!easy || !multi) {
        return {FtpStatus::LocalError};
    }
    if (cancel_ && cancel_->isCancelled()) {
        return {FtpStatus::Cancelled};
    }
    // Each request starts from libcurl's defaults; the connection and its login stay.
    curl_->easyReset(easy);
    // Nothing but plain FTP may be spoken, whatever a URL or a server's redirect says: a
    // library that refuses the limit is not asked at all.
    if (curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "ftp") != CURLE_OK) {
        return {FtpStatus::NoProtocolLimit};
    }
    curl_->easySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl_->easySetopt(easy, CURLOPT_USERNAME, server_.user.c_str());
    curl_->easySetopt(easy, CURLOPT_PASSWORD, server_.password.c_str());
    curl_->easySetopt(easy, CURLOPT_VERBOSE, 0L);
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Straight to the server, as the download tool goes: no proxy from the environment.
    curl_->easySetopt(easy, CURLOPT_PROXY, "");
    curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options_.connectSeconds));
    curl_->easySetopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                      static_cast<long>(options_.idleSeconds));
    curl_->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.idleSeconds));
    curl_->easySetopt(easy, CURLOPT_TIMEOUT, kRequestCeilingSeconds);
    // One CWD with the whole folder, as a plain FTP client goes to a folder.
    curl_->easySetopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    // The data connection goes to the server's own address, never to one a reply names.
    curl_->easySetopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_->easySetopt(easy, CURLOPT_HEADERFUNCTION, &Request::discard);
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &Request::discard);
    switch (request.kind) {
    case Request::Kind::Command:
        curl_->easySetopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case Request::Kind::FileInfo:
        curl_->easySetopt(easy, CURLOPT_NOBODY, 1L);
        curl_->easySetopt(easy, CURLOPT_FILETIME, 1L);
        break;
    case Request::Kind::Mlsd:
        curl_->easySetopt(easy, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &Request::write);
        curl_->easySetopt(easy, CURLOPT_WRITEDATA, &request);
        break;
    case Request::Kind::List:
        curl_->easySetopt(easy, CURLOPT_WILDCARDMATCH, 1L);
        curl_->easySetopt(easy, CURLOPT_CHUNK_BGN_FUNCTION, &Request::chunkBegin);
        curl_->easySetopt(easy, CURLOPT_CHUNK_END_FUNCTION, &Request::chunkEnd);
        curl_->easySetopt(easy, CURLOPT_CHUNK_DATA, &request);
        curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &Request::write);
        curl_->easySetopt(easy, CURLOPT_WRITEDATA, &request);
        break;
    }

    if (curl_->multiAddHandle(multi, easy) != CURLM_OK) {
        return {FtpStatus::LocalError};
    }
    // libcurl's own limits end every request; the deadline only guards against a fault
    // in them.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kRequestCeilingSeconds + 5);
    CURLcode code = CURLE_OK;
    bool done = false;
    bool cancelled = false;
    bool broken = false;
    while (!done) {
        int running = 0;
        if (curl_->multiPerform(multi, &running) != CURLM_OK) {
            broken = true;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_->multiInfoRead(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                done = true;
            }
        }
        if (done) {
            break;
        }
        if (cancel_ && cancel_->isCancelled()) {
            cancelled = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            code = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        // Returns on activity, on libcurl's next timer, or on a cancel's wake-up.
        if (curl_->multiPoll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
            broken = true;
            break;
        }
    }
    // Taken out in the middle, the transfer's connection is dropped without waiting for
    // the server.
    curl_->multiRemoveHandle(multi, easy);
    if (cancelled) {
        return {FtpStatus::Cancelled};
    }
    if (broken) {
        return {FtpStatus::LocalError};
    }
    FtpResult result = this->result(code);
    if (code == CURLE_WRITE_ERROR && request.tooLarge) {
        result.status = FtpStatus::TooLarge;
    } else if (code == CURLE_ABORTED_BY_CALLBACK && request.tooLarge) {
        result.status = FtpStatus::TooLarge;
    }
    if (request.kind == Request::Kind::Mlsd && code == CURLE_FTP_COULDNT_RETR_FILE &&
        (result.reply == 500 || result.reply == 502 || result.reply == 504)) {
        // "Command not understood" or "not implemented": this server has no MLSD.
        result.status = FtpStatus::ListUnsupported;
    }
    return result;
}

FtpResult FtpSession::result(int code) const {
    FtpResult result;
    result.curlCode = code;
    long reply = 0;
    curl_->easyGetinfo(handles_->easy.get(), CURLINFO_RESPONSE_CODE, &reply);
    result.reply = reply;
    switch (static_cast<CURLcode>(code)) {
    case CURLE_OK:
        result.status = FtpStatus::Ok;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        result.status = FtpStatus::HostNotFound;
        break;
    case CURLE_COULDNT_CONNECT:
        result.status = FtpStatus::ConnectFailed;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        result.status = FtpStatus::TimedOut;
        break;
    case CURLE_LOGIN_DENIED:
        result.status = FtpStatus::LoginDenied;
        break;
    case CURLE_REMOTE_ACCESS_DENIED: // the CWD was refused
    case CURLE_REMOTE_FILE_NOT_FOUND:
        result.status = FtpStatus::NotFound;
        break;
    case CURLE_URL_MALFORMAT:
        result.status = FtpStatus::BadName;
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        result.status = FtpStatus::Closed;
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        result.status = FtpStatus::NotFtp;
        break;
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
        result.status = FtpStatus::NoDataConnection;
        break;
    case CURLE_FTP_BAD_FILE_LIST:
        result.status = FtpStatus::ListUnreadable;
        break;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
        result.status = FtpStatus::LocalError;
        break;
    default:
        result.status = FtpStatus::Failed;
        break;
    }
    return result;
}

} // namespace tpconf
