/*
 * Checks a list of hosts one after the other, each over its own FTP session, and records what
 * became of each target file. run() prepares one result per host and calls checkHost(), which logs
 * in, enters the initial directory, lists the folders that hold target files, and asks singly
 * about names a listing does not settle. A failure that ends a host returns early with the
 * remaining files NotChecked, and run() goes on to the next host. The cancel flag is shared by the
 * sessions and run()'s loop, and events are called between requests on the calling thread.
 */
#include "ServerCheck.h"

#include "FixedText.h"
#include "FtpSession.h"
#include "FtpUrl.h"
#include "HostRecord.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tpconf {

namespace {

// Failures after which no further request to this server can succeed in this check.
bool endsHost(FtpStatus status) {
    switch (status) {
    case FtpStatus::Cancelled:
    case FtpStatus::HostNotFound:
    case FtpStatus::ConnectFailed:
    case FtpStatus::TimedOut:
    case FtpStatus::LoginDenied:
    case FtpStatus::Closed:
    case FtpStatus::NotFtp:
    case FtpStatus::LocalError:
    case FtpStatus::NoProtocolLimit:
        return true;
    default:
        return false;
    }
}

bool equalsAsciiNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A target file's folder (relative to the initial directory) and its own name.
struct SplitName {
    std::string folder;
    std::string base;
};

// "a/b.dat" gives "a" and "b.dat", and "x" an empty folder and "x". "a/" leaves the base empty,
// which checkHost() reports as BadName.
SplitName split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {std::string(), path};
    }
    // "/x" is x in the server's root folder.
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

// The texts are copied into strings of the host's own, so nothing here points into the record
// afterwards. Files keep their order, so files[i] belongs to record.Files[i].
ProbeHost ProbeHost::fromRecord(const HostRecord& record, int index) {
    ProbeHost host;
    host.index = index;
    host.name.assign(FieldText(record.Name));
    host.server.host.assign(FieldText(record.Host));
    host.server.user.assign(FieldText(record.UserID));
    host.server.password.assign(FieldText(record.Password));
    host.initDirectory.assign(FieldText(record.InitDirectry));
    host.files.reserve(static_cast<std::size_t>(record.Files.count()));
    for (int i = 0; i < record.Files.count(); ++i) {
        host.files.emplace_back(FieldText(record.Files[i].FileName));
    }
    return host;
}

// A host without target files passes once its directory is found, since all_of is true for an
// empty list.
bool HostCheck::allPresent() const {
    return loggedIn() && failure.ok() && directory == Directory::Found &&
           std::all_of(files.begin(), files.end(),
                       [](const FileCheck& f) { return f.state == FileCheck::State::Present; });
}

ServerCheck::ServerCheck(std::vector<ProbeHost> hosts, const FtpOptions& options)
    : hosts_(std::move(hosts)), options_(options) {}

// Two hosts with 3 and 0 files make 4 + 1 = 5 steps. checkHost() must count by the same rule, or
// the progress would jump.
int ServerCheck::totalSteps() const {
    int total = 0;
    for (const ProbeHost& host : hosts_) {
        total += 1 + static_cast<int>(host.files.size());
    }
    return total;
}

std::vector<HostCheck> ServerCheck::run(const Events& events) {
    std::vector<HostCheck> checks(hosts_.size());
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
        // Sized in advance, so a host that a cancel leaves unreached still has one NotChecked
        // entry for each file.
        checks[i].files.resize(hosts_[i].files.size());
    }
    const int total = totalSteps();
    int done = 0;
    if (events.progress) {
        events.progress(done, total);
    }
    for (std::size_t i = 0; i < hosts_.size() && !cancel_.isCancelled(); ++i) {
        // The count is set from this value after the host, whatever checkHost() reached: a host
        // with 3 files that fails at login still moves it on by 4.
        const int before = done;
        checks[i] = checkHost(i, events, &done);
        // Steps a failed host did not get to count as done.
        done = before + 1 + static_cast<int>(hosts_[i].files.size());
        if (events.progress) {
            events.progress(done, total);
        }
        if (events.hostChecked) {
            events.hostChecked(i, checks[i]);
        }
    }
    return checks;
}

HostCheck ServerCheck::checkHost(std::size_t index, const Events& events, int* done) {
    const ProbeHost& host = hosts_[index];
    HostCheck check;
    // Sized before the first return, so callers can match results to files by index even when the
    // login fails.
    check.files.resize(host.files.size());
    const auto stage = [&](Stage s) {
        if (events.stage) {
            events.stage(index, s);
        }
    };
    const auto step = [&] {
        ++*done;
        if (events.progress) {
            events.progress(*done, totalSteps());
        }
    };

    stage(Stage::Connecting);
    FtpSession session(host.server, options_, &cancel_);
    check.login = session.login();
    if (!check.login.ok()) {
        return check;
    }
    if (!host.initDirectory.empty()) {
        const FtpResult entered = session.changeDirectory(host.initDirectory);
        // A missing directory is a finding about the host and goes into `directory`, with
        // `failure` left Ok. Other errors go into `failure` and leave the directory NotChecked.
        if (entered.status == FtpStatus::NotFound) {
            check.directory = HostCheck::Directory::Missing;
            return check;
        }
        if (!entered.ok()) {
            check.failure = entered;
            return check;
        }
    }
    // Also reached with no initial directory set: the folder the login lands in then counts as
    // found.
    check.directory = HostCheck::Directory::Found;
    step();

    // The target files by folder, each folder listed once.
    std::map<std::string, std::vector<std::size_t>> byFolder;
    for (std::size_t f = 0; f < host.files.size(); ++f) {
        const std::string& name = host.files[f];
        const SplitName parts = split(name);
        // Settled without a request. The step is still counted, as it is for each file that gets a
        // result.
        if (parts.base.empty() || FtpUrl::hasControlBytes(name)) {
            check.files[f].state = FileCheck::State::BadName;
            step();
            continue;
        }
        // Indices are kept rather than names, so results land in the record's order though folders
        // are visited in the map's. "a/1", "b/2", "a/3" become a: {0, 2} and b: {1}, two listings
        // for three files.
        byFolder[parts.folder].push_back(f);
    }

    for (const auto& [folder, indices] : byFolder) {
        stage(Stage::Listing);
        std::vector<RemoteEntry> entries;
        const FtpResult listed = session.list(folder, &entries);
        // Files of this folder and the later ones stay NotChecked. Other failures do not stop the
        // host: a missing folder settles its files below, and the rest are asked for singly.
        if (endsHost(listed.status)) {
            check.failure = listed;
            return check;
        }
        const bool folderMissing = listed.status == FtpStatus::NotFound;
        // MLSD lists every name; a plain LIST may leave some out (hidden names, say), so
        // a name it lacks is asked for on its own.
        const bool complete = listed.ok() && session.usesMlsd() == true;
        bool askedSingly = false;
        for (const std::size_t f : indices) {
            FileCheck& file = check.files[f];
            const std::string& path = host.files[f];
            const std::string base = split(path).base;
            if (folderMissing) {
                file.state = FileCheck::State::Missing;
                step();
                continue;
            }
            // A listing that failed without ending the host says nothing of its names, so each
            // file is asked for.
            bool ask = !listed.ok();
            if (listed.ok()) {
                // Byte for byte first, so an exact name wins over one that differs in case.
                const auto exact =
                    std::find_if(entries.begin(), entries.end(),
                                 [&](const RemoteEntry& e) { return e.name == base; });
                if (exact != entries.end() && exact->kind == RemoteEntry::Kind::File) {
                    file.state = FileCheck::State::Present;
                    file.entry = *exact;
                } else if (exact != entries.end() && exact->kind == RemoteEntry::Kind::Folder) {
                    file.state = FileCheck::State::Folder;
                } else if (exact != entries.end()) {
                    // A link or a kind of its own: what it stands for is asked for.
                    file.viaLink = exact->kind == RemoteEntry::Kind::Link;
                    ask = true;
                } else {
                    // A server that ignores case finds the name under another spelling,
                    // as the download tool would.
                    const bool otherCase =
                        std::any_of(entries.begin(), entries.end(), [&](const RemoteEntry& e) {
                            return equalsAsciiNoCase(e.name, base);
                        });
                    // Only a complete listing without a similar spelling proves absence. With
                    // "Data.bin" listed and "DATA.BIN" wanted, the server has to decide.
                    if (complete && !otherCase) {
                        file.state = FileCheck::State::Missing;
                    } else {
                        ask = true;
                    }
                }
            }
            if (ask) {
                // The stage is reported once for a folder, before its first single request.
                if (!askedSingly) {
                    stage(Stage::CheckingFiles);
                    askedSingly = true;
                }
                // Takes the whole path, not the base name used for matching against the listing.
                const FtpResult info = session.fileInfo(path, &file.entry);
                if (info.ok()) {
                    file.state = FileCheck::State::Present;
                } else if (info.status == FtpStatus::NotFound) {
                    // Servers commonly refuse a size request for a folder as they do for a missing
                    // name, so NotFound alone cannot tell the two apart. Entering the path does.
                    const FtpResult entered = session.probeFolder(path);
                    if (entered.ok()) {
                        file.state = FileCheck::State::Folder;
                    } else if (entered.status == FtpStatus::NotFound) {
                        file.state = FileCheck::State::Missing;
                    } else if (endsHost(entered.status)) {
                        check.failure = entered;
                        return check;
                    } else {
                        // This file stays open, with the reason kept beside it, and the check goes
                        // on with the next one.
                        file.state = FileCheck::State::Unknown;
                        file.failure = entered;
                    }
                } else if (endsHost(info.status)) {
                    check.failure = info;
                    return check;
                } else {
                    // A name the session itself reports as bad gets the same state as those sorted
                    // out before the listing.
                    file.state = info.status == FtpStatus::BadName ? FileCheck::State::BadName
                                                                   : FileCheck::State::Unknown;
                    file.failure = info;
                }
            }
            // One step for each file, whether the listing or a single request settled it. With the
            // step after the login this adds up to the host's share of totalSteps().
            step();
        }
    }
    return check;
}

} // namespace tpconf
