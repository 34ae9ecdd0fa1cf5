// Walking a real FTP server's folders for a target file (Debian's pyftpdlib on 127.0.0.1),
// without a window: what the picker shows, where it goes and what it refuses.
#include "RemoteBrowser.h"
#include "FtpTestServer.h"

#include <gtest/gtest.h>

using namespace tpconf;

namespace {

using Refusal = RemoteBrowser::Refusal;

FtpServer login(const char* password = FtpTestServer::kPassword) {
    return {"127.0.0.1", FtpTestServer::kUser, password};
}

// The order is kept, so one comparison checks both which items there are and how they are sorted.
std::vector<std::string> paths(const std::vector<RemoteBrowser::Item>& items) {
    std::vector<std::string> out;
    for (const RemoteBrowser::Item& item : items) {
        out.push_back(item.path);
    }
    return out;
}

} // namespace

TEST(RemoteBrowserTest, GoesDownAndBackUpUnderTheInitialDirectory) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    // Making the browser does not log in; the first fetch() does. The last argument is the most
    // bytes a target file's path may have.
    RemoteBrowser browser(login(), "/pub", FtpOptions::withTimeout(10, server.port()), 240);
    EXPECT_FALSE(browser.loggedIn());

    // The empty path is the initial directory itself, here "/pub"; the items' paths are relative
    // to it.
    RemoteBrowser::Listing top = browser.fetch("");
    ASSERT_TRUE(top.result.ok());
    EXPECT_TRUE(browser.loggedIn());
    const std::string japanese = FtpTestServer::japaneseName().toStdString();
    // Folders first, then files, each by its bytes.
    EXPECT_EQ(paths(top.items), (std::vector<std::string>{"docs", ".hidden", "data.bin", "link.txt",
                                                          "readme.txt", japanese}));
    EXPECT_TRUE(top.items[0].folder);
    EXPECT_FALSE(top.items[0].choosable());
    EXPECT_EQ(top.items[2].entry.size, 1000);
    // Starts at 1 because item 0 is the folder "docs". Files can be chosen, and so can the link.
    for (std::size_t i = 1; i < top.items.size(); ++i) {
        EXPECT_TRUE(top.items[i].choosable()) << top.items[i].path;
    }
    // Nothing is shown before show().
    EXPECT_TRUE(browser.items().empty());
    browser.show(std::move(top));
    EXPECT_EQ(browser.items().size(), 6u);
    // The initial directory is the top for the browser, though the server has a folder above
    // "/pub".
    EXPECT_FALSE(browser.canGoUp());

    // An item's path can be handed back to fetch() as it is. Fetching alone does not move the
    // browser: folder() and items() change with show().
    RemoteBrowser::Listing docs = browser.fetch(browser.items()[0].path);
    ASSERT_TRUE(docs.result.ok());
    browser.show(std::move(docs));
    EXPECT_EQ(browser.folder(), "docs");
    EXPECT_EQ(paths(browser.items()), std::vector<std::string>{"docs/manual.txt"});
    // Only here is the initial directory put in front, giving the path as the server knows it.
    EXPECT_EQ(browser.serverPath(browser.folder()), "/pub/docs");
    ASSERT_TRUE(browser.canGoUp());
    EXPECT_EQ(browser.parentFolder(), "");

    // A folder that is not there leaves what is shown alone.
    RemoteBrowser::Listing missing = browser.fetch("docs/nowhere");
    EXPECT_EQ(missing.result.status, FtpStatus::NotFound);
    // The start folder was entered, so the failure belongs to the requested folder alone. Passing
    // this failed listing to show() must change nothing.
    EXPECT_TRUE(missing.enteredStart);
    browser.show(std::move(missing));
    EXPECT_EQ(browser.folder(), "docs");
    EXPECT_EQ(browser.items().size(), 1u);
}

TEST(RemoteBrowserTest, NamesThatATargetFileCannotHoldAreRefused) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    const std::string tooLong(241, 'n');
    // From the login folder the path carries "odd/", which counts against the field.
    struct Case {
        // The limit counts the path below initDirectory, not the name alone. The third name has
        // 241 bytes: listed from "/odd" it fits a limit of 241, but from the login folder "odd/"
        // adds 4 and it needs 245. With a limit of 7, "odd/fits.txt" is too long at 12 bytes,
        // while the first name is still refused for its encoding, which is therefore checked
        // before the length.
        std::string initDirectory;
        std::string folder;
        std::size_t maxBytes;
        std::vector<Refusal> refusals; // bad<FF>.txt, fits.txt, nnn…
    };
    const std::vector<Case> cases = {
        {"/odd", "", 240, {Refusal::NotCp932, Refusal::None, Refusal::TooLong}},
        {"/odd", "", 241, {Refusal::NotCp932, Refusal::None, Refusal::None}},
        {"", "odd", 244, {Refusal::NotCp932, Refusal::None, Refusal::TooLong}},
        {"", "odd", 245, {Refusal::NotCp932, Refusal::None, Refusal::None}},
        {"", "odd", 7, {Refusal::NotCp932, Refusal::TooLong, Refusal::TooLong}},
    };
    for (const Case& c : cases) {
        // The start folder and the limit are set when a browser is made, so each case needs its
        // own.
        RemoteBrowser browser(login(), c.initDirectory, FtpOptions::withTimeout(10, server.port()),
                              c.maxBytes);
        const RemoteBrowser::Listing listing = browser.fetch(c.folder);
        ASSERT_TRUE(listing.result.ok());
        ASSERT_EQ(listing.items.size(), 3u);
        std::vector<Refusal> refusals;
        for (const RemoteBrowser::Item& item : listing.items) {
            refusals.push_back(item.refusal);
            EXPECT_EQ(item.choosable(), item.refusal == Refusal::None);
        }
        EXPECT_EQ(refusals, c.refusals) << c.initDirectory << " " << c.folder << " " << c.maxBytes;
    }
    // A control byte would end an FTP command: never a target file's name.
    EXPECT_EQ(RemoteBrowser::refusal("a\x01.txt", 240), Refusal::NotCp932);
    EXPECT_EQ(RemoteBrowser::refusal("a\x7F.txt", 240), Refusal::NotCp932);
    // Bytes above 0x7F are no ground for refusal when they form valid code page 932 characters.
    EXPECT_EQ(RemoteBrowser::refusal("\x93\xfa\x96\x7b.txt", 240), Refusal::None);
}

TEST(RemoteBrowserTest, SaysWhyItCouldNotStart) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    RemoteBrowser noFolder(login(), "/nowhere", FtpOptions::withTimeout(10, server.port()), 240);
    const RemoteBrowser::Listing missing = noFolder.fetch("");
    // The password was right, but the initial directory is missing: enteredStart tells this from a
    // missing folder further down, and loggedIn() stays false.
    EXPECT_FALSE(missing.enteredStart);
    EXPECT_EQ(missing.result.status, FtpStatus::NotFound);
    EXPECT_FALSE(noFolder.loggedIn());

    RemoteBrowser denied(login("wrong"), "/pub", FtpOptions::withTimeout(10, server.port()), 240);
    const RemoteBrowser::Listing refused = denied.fetch("");
    // A refused login does not clear enteredStart; the status alone names this cause, so a caller
    // must look at both.
    EXPECT_TRUE(refused.enteredStart);
    EXPECT_EQ(refused.result.status, FtpStatus::LoginDenied);
    EXPECT_TRUE(refused.items.empty());

    // A cancel ends the next request at once.
    RemoteBrowser cancelled(login(), "/pub", FtpOptions::withTimeout(10, server.port()), 240);
    // Cancelled before any request has been made: the cancel is remembered, and the first fetch()
    // ends with it instead of logging in.
    cancelled.cancel();
    EXPECT_EQ(cancelled.fetch("").result.status, FtpStatus::Cancelled);
}
