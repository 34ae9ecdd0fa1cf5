#pragma once

#include "FtpOptions.h"
#include "FtpResult.h"
#include "RemoteEntry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tpconf {

class FtpCancel;
class FtpSession;

// Walks the folders under a host's initial directory on its server, for picking a target
// file: lists a folder, goes into a subfolder and back up, and tells for every file whether
// its name, relative to the initial directory, can become a target file. Paths are the
// server's bytes, as a host record stores them (code page 932); the browser never leaves
// the initial directory upwards.
//
// fetch() talks to the server and may run on another thread than the one that shows the
// result; the browser's own state changes only in show(), on the showing thread, and never
// while a fetch() runs. cancel() may come from any thread.
class RemoteBrowser {
public:
    // Why a file's name cannot become a target file.
    enum class Refusal {
        None,
        NotCp932, // code page 932 cannot hold the name exactly, or it holds control bytes
        TooLong,  // longer than the target file's field
    };

    struct Item {
        RemoteEntry entry;
        bool folder = false;
        std::string path; // relative to the initial directory
        Refusal refusal = Refusal::None;
        bool choosable() const { return !folder && refusal == Refusal::None; }
    };

    // One listing of a folder, folders first and then files, each by name.
    struct Listing {
        std::string folder; // relative to the initial directory
        FtpResult result;
        // False when the login worked but the initial directory could not be entered.
        bool enteredStart = true;
        std::vector<Item> items;
    };

    // `maxBytes` is the most a chosen name may take.
    RemoteBrowser(FtpServer server, std::string initDirectory, const FtpOptions& options,
                  std::size_t maxBytes);
    ~RemoteBrowser();
    RemoteBrowser(const RemoteBrowser&) = delete;
    RemoteBrowser& operator=(const RemoteBrowser&) = delete;

    // Lists `folder` (relative to the initial directory), logging in and entering the
    // initial directory first if that has not happened yet. Blocks on the server.
    Listing fetch(const std::string& folder);
    // Ends the fetch under way at once, and every later one.
    void cancel();

    // Makes a listing that worked the one shown; one that failed changes nothing.
    void show(Listing listing);
    const std::string& folder() const { return shown_.folder; }
    const std::vector<Item>& items() const { return shown_.items; }

    // The folder above the one shown, or false at the initial directory.
    bool canGoUp() const { return !shown_.folder.empty(); }
    std::string parentFolder() const;
    // A folder relative to the initial directory, as the server sees it (empty for the
    // folder the login lands in).
    std::string serverPath(const std::string& folder) const;
    const std::string& initDirectory() const { return initDirectory_; }
    const std::string& host() const { return host_; }
    std::size_t maxBytes() const { return maxBytes_; }
    bool loggedIn() const { return loggedIn_; }

    // Whether `path` can become a target file's name.
    static Refusal refusal(const std::string& path, std::size_t maxBytes);

private:
    std::string host_;
    std::string initDirectory_;
    std::size_t maxBytes_;
    std::unique_ptr<FtpCancel> cancel_;
    std::unique_ptr<FtpSession> session_;
    bool loggedIn_ = false; // written by fetch() only
    Listing shown_;
};

} // namespace tpconf
