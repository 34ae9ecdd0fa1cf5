#pragma once

#include "FtpCancel.h"
#include "FtpOptions.h"
#include "FtpResult.h"
#include "RemoteEntry.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tpconf {

struct HostRecord;

// What the check needs of one host, copied from its record so that the check can run on
// another thread while the record stays with its owner. Texts are the stored bytes.
struct ProbeHost {
    int index = -1; // the host's place in its list
    std::string name;
    FtpServer server;
    std::string initDirectory;
    std::vector<std::string> files;

    static ProbeHost fromRecord(const HostRecord& record, int index);
};

// What became of one target file.
struct FileCheck {
    enum class State {
        NotChecked, // the host could not be checked that far
        Present,
        Missing,
        Folder,
        BadName, // an empty name, or one no FTP command can carry
        Unknown, // the server would not say; `failure` says why
    };
    State state = State::NotChecked;
    RemoteEntry entry;    // size and time of a present file, as far as the server told them
    bool viaLink = false; // the name is a symbolic link on the server
    FtpResult failure;
};

// What became of one host.
struct HostCheck {
    enum class Directory { NotChecked, Found, Missing };

    FtpResult login{FtpStatus::Cancelled};
    Directory directory = Directory::NotChecked;
    FtpResult failure; // what ended the check after the login; Ok when nothing did
    std::vector<FileCheck> files;

    bool loggedIn() const { return login.ok(); }
    // Logged in, the initial directory there and every target file a file.
    bool allPresent() const;
};

// Checks hosts against their FTP servers as the download tool would meet them: the same
// login, the same initial directory, the same names. Each host is one login; the names of
// a folder come from one listing (MLSD, else LIST), and only names the listing leaves open
// (a link, a plain listing's gap, a listing that failed) are asked for one by one with
// SIZE and MDTM. Nothing is changed on the server or in the records.
class ServerCheck {
public:
    enum class Stage { Connecting, Listing, CheckingFiles };

    // Called on the thread that runs the check.
    struct Events {
        std::function<void(std::size_t host, Stage stage)> stage;
        std::function<void(std::size_t host, const HostCheck& check)> hostChecked;
        // Steps done of all: one for each host's login and folder, one for each file.
        std::function<void(int done, int total)> progress;
    };

    ServerCheck(std::vector<ProbeHost> hosts, const FtpOptions& options);

    const std::vector<ProbeHost>& hosts() const { return hosts_; }

    // Checks the hosts in turn on the calling thread. After a cancel the hosts not yet
    // checked are left as they are (NotChecked, their login Cancelled).
    std::vector<HostCheck> run(const Events& events);

    // From any thread: the request waiting now ends at once, and no other is made.
    void cancel() { cancel_.cancel(); }
    bool isCancelled() const { return cancel_.isCancelled(); }

    // The steps the progress counts for these hosts.
    int totalSteps() const;

private:
    HostCheck checkHost(std::size_t index, const Events& events, int* done);

    std::vector<ProbeHost> hosts_;
    FtpOptions options_;
    FtpCancel cancel_;
};

} // namespace tpconf
