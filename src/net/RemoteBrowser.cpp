/*
 * Fetches folder listings through one FTP session and holds the one currently shown. fetch() logs
 * in when needed, lists a folder and judges its names, but returns the result instead of storing
 * it; show() then makes it the current listing, from which parentFolder() works. The caller
 * carries the listing from one to the other, which lets them run on different threads.
 */
#include "RemoteBrowser.h"

#include "Cp932.h"
#include "FtpCancel.h"
#include "FtpSession.h"
#include "FtpUrl.h"

#include <algorithm>

namespace tpconf {

// The header's member order counts here: host_ is copied before the server is moved away, and
// cancel_ exists before session_ takes its pointer and outlives it.
RemoteBrowser::RemoteBrowser(FtpServer server, std::string initDirectory, const FtpOptions& options,
                             std::size_t maxBytes)
    : host_(server.host), initDirectory_(std::move(initDirectory)), maxBytes_(maxBytes),
      cancel_(std::make_unique<FtpCancel>()),
      session_(std::make_unique<FtpSession>(std::move(server), options, cancel_.get())) {}

// Defined here because unique_ptr needs the complete FtpCancel and FtpSession to delete them.
RemoteBrowser::~RemoteBrowser() = default;

void RemoteBrowser::cancel() {
    cancel_->cancel();
}

RemoteBrowser::Listing RemoteBrowser::fetch(const std::string& folder) {
    Listing listing;
    listing.folder = folder;
    if (!loggedIn_) {
        listing.result = session_->login();
        if (listing.result.ok() && !initDirectory_.empty()) {
            listing.result = session_->changeDirectory(initDirectory_);
            listing.enteredStart = listing.result.ok();
        }
        // Stays false when either step failed, so the next fetch() starts again with the login.
        loggedIn_ = listing.result.ok();
        if (!loggedIn_) {
            return listing;
        }
    }
    std::vector<RemoteEntry> entries;
    listing.result = session_->list(folder, &entries);
    if (!listing.result.ok()) {
        return listing;
    }
    listing.items.reserve(entries.size());
    for (RemoteEntry& entry : entries) {
        Item item;
        item.folder = entry.kind == RemoteEntry::Kind::Folder;
        // The name must be read before the entry is moved into the item below.
        item.path = FtpUrl::join(folder, entry.name);
        if (!item.folder) {
            item.refusal = refusal(item.path, maxBytes_);
        }
        item.entry = std::move(entry);
        listing.items.push_back(std::move(item));
    }
    std::sort(listing.items.begin(), listing.items.end(), [](const Item& a, const Item& b) {
        return a.folder != b.folder ? a.folder : a.entry.name < b.entry.name;
    });
    return listing;
}

void RemoteBrowser::show(Listing listing) {
    if (listing.result.ok()) {
        shown_ = std::move(listing);
    }
}

// "a/b" gives "a"; "a" gives the empty text, which is the initial directory.
std::string RemoteBrowser::parentFolder() const {
    const std::size_t slash = shown_.folder.rfind('/');
    return slash == std::string::npos ? std::string() : shown_.folder.substr(0, slash);
}

std::string RemoteBrowser::serverPath(const std::string& folder) const {
    return folder.empty() ? initDirectory_ : FtpUrl::join(initDirectory_, folder);
}

RemoteBrowser::Refusal RemoteBrowser::refusal(const std::string& path, std::size_t maxBytes) {
    // The name is stored as these bytes and shown decoded: both must say the same.
    std::string back;
    if (FtpUrl::hasControlBytes(path) || !Cp932::encode(Cp932::decode(path), &back) ||
        back != path) {
        return Refusal::NotCp932;
    }
    // Counts bytes, not characters, and a path of exactly maxBytes fits.
    return path.size() > maxBytes ? Refusal::TooLong : Refusal::None;
}

} // namespace tpconf
