// One login on a real FTP server (Debian's pyftpdlib on 127.0.0.1): logging in, folders,
// listings by MLSD and by LIST, sizes and times, and the ways a server fails.
#include "FtpSession.h"
#include "FtpCancel.h"
#include "FtpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace tpconf;

namespace {

// The default is the password the server accepts; a test of a refused login passes another.
FtpServer login(const char* password = FtpTestServer::kPassword) {
    return {"127.0.0.1", FtpTestServer::kUser, password};
}

// Ten seconds leave a slow machine room to answer; the test that waits for the timeout itself
// passes a shorter one.
FtpOptions on(int port, int seconds = 10) {
    return FtpOptions::withTimeout(seconds, port);
}

// The result points into the given vector, so it holds only until that vector is next filled or
// changed. A name that is not there gives null, which is why callers assert on the result before
// they read through it.
const RemoteEntry* find(const std::vector<RemoteEntry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const RemoteEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

std::string japanese() {
    return FtpTestServer::japaneseName().toStdString();
}

// The parameter is the kind of server: each listing test runs once where MLSD is offered and once
// where it is not, and the session must give the same names both ways.
class FtpSessionListing : public ::testing::TestWithParam<FtpTestServer::Kind> {};

} // namespace

TEST(FtpSessionTest, LogsInWithTheRightPasswordOnly) {
    FtpTestServer server;
    // Port 0 means that the server did not start; going on would only show connection errors that
    // hide the reason.
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpSession right(login(), on(server.port()));
    EXPECT_EQ(right.login().status, FtpStatus::Ok);
    FtpSession wrong(login("wrong"), on(server.port()));
    const FtpResult denied = wrong.login();
    EXPECT_EQ(denied.status, FtpStatus::LoginDenied);
    // 530 is FTP's reply for "not logged in"; the result carries the server's own number beside
    // the status.
    EXPECT_EQ(denied.reply, 530);
}

TEST(FtpSessionTest, GoesToFoldersThatAreThere) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpSession session(login(), on(server.port()));
    ASSERT_TRUE(session.login().ok());
    EXPECT_EQ(session.changeDirectory("/nowhere").status, FtpStatus::NotFound);
    // A refused change leaves the session where it was. The path is empty because no change has
    // succeeded since the login.
    EXPECT_EQ(session.currentDirectory(), "");
    EXPECT_TRUE(session.changeDirectory("/pub").ok());
    // A name without a leading slash is taken from the current folder, so "docs" after "/pub"
    // gives "/pub/docs".
    EXPECT_TRUE(session.changeDirectory("docs").ok());
    EXPECT_EQ(session.currentDirectory(), "/pub/docs");
    // A file is there under this name, but it cannot be entered, and that counts as not found too.
    EXPECT_EQ(session.changeDirectory("readme.txt").status, FtpStatus::NotFound);
    // A probe only asks whether the folder can be entered: the current folder is the same
    // afterwards, so later relative names still mean what they did.
    EXPECT_TRUE(session.probeFolder("/empty").ok());
    EXPECT_EQ(session.currentDirectory(), "/pub/docs");
}

TEST(FtpSessionTest, SizeAndTimeOfAName) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpSession session(login(), on(server.port()));
    ASSERT_TRUE(session.login().ok());
    ASSERT_TRUE(session.changeDirectory("pub").ok());
    RemoteEntry entry;
    ASSERT_TRUE(session.fileInfo("readme.txt", &entry).ok());
    EXPECT_EQ(entry.size, 12);
    EXPECT_EQ(entry.modified, FtpTestServer::kReadmeTime);
    ASSERT_TRUE(session.fileInfo(japanese(), &entry).ok());
    EXPECT_EQ(entry.size, 5);
    // A name may carry folders of its own; this one is looked up below "pub", where the session
    // stands.
    ASSERT_TRUE(session.fileInfo("docs/manual.txt", &entry).ok());
    EXPECT_EQ(entry.size, 3);
    EXPECT_EQ(session.fileInfo("missing.txt", &entry).status, FtpStatus::NotFound);
    // A folder has no size; whether it is one is asked apart.
    EXPECT_EQ(session.fileInfo("docs", &entry).status, FtpStatus::NotFound);
    // Sent as it is, the line break would end the command and make the rest a DELE of its own.
    // BadName instead of NotFound shows that the name itself was refused.
    EXPECT_EQ(session.fileInfo("a\r\nDELE readme.txt", &entry).status, FtpStatus::BadName);
}

TEST_P(FtpSessionListing, ListsNamesAsTheirBytes) {
    FtpTestServer server(GetParam());
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpSession session(login(), on(server.port()));
    ASSERT_TRUE(session.login().ok());
    ASSERT_TRUE(session.changeDirectory("/pub").ok());
    std::vector<RemoteEntry> entries;
    ASSERT_TRUE(session.list("", &entries).ok());
    // Only the normal server offers MLSD; with the other kind the session has to fall back to LIST
    // by itself.
    const bool mlsd = GetParam() == FtpTestServer::Kind::Normal;
    EXPECT_EQ(session.usesMlsd(), mlsd);
    // The five names looked up below and data.bin; the folder's own "." and ".." entries are not
    // counted.
    ASSERT_EQ(entries.size(), 6u);
    const RemoteEntry* readme = find(entries, "readme.txt");
    ASSERT_TRUE(readme);
    EXPECT_EQ(readme->kind, RemoteEntry::Kind::File);
    EXPECT_EQ(readme->size, 12);
    // MLSD gives a time to the second, which becomes a number. The LIST line has only a date for
    // this file, so its text is kept as the server wrote it.
    if (mlsd) {
        EXPECT_EQ(readme->modified, FtpTestServer::kReadmeTime);
    } else {
        EXPECT_EQ(readme->listedTime, "Jan 02  2024");
    }
    ASSERT_TRUE(find(entries, "docs"));
    EXPECT_EQ(find(entries, "docs")->kind, RemoteEntry::Kind::Folder);
    ASSERT_TRUE(find(entries, japanese()));
    EXPECT_EQ(find(entries, japanese())->size, 5);
    ASSERT_TRUE(find(entries, "link.txt"));
    // The machine listing of this server follows links; the plain one shows them.
    EXPECT_EQ(find(entries, "link.txt")->kind,
              mlsd ? RemoteEntry::Kind::File : RemoteEntry::Kind::Link);
    EXPECT_TRUE(find(entries, ".hidden"));

    // The vector still holds the six entries of "/pub"; finding it empty shows that a listing
    // replaces what was there and does not add to it.
    ASSERT_TRUE(session.list("/empty", &entries).ok());
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(session.list("/nowhere", &entries).status, FtpStatus::NotFound);
    ASSERT_TRUE(session.list("docs", &entries).ok());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "manual.txt");
}

TEST_P(FtpSessionListing, AListingBrokenOffIsNoListing) {
    FtpTestServer server(GetParam());
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpSession session(login(), on(server.port()));
    ASSERT_TRUE(session.login().ok());
    std::vector<RemoteEntry> entries;
    // The server drops the connection during this listing. Names that came before the break must
    // not be handed over, since a caller could take a part of the folder for the whole.
    EXPECT_EQ(session.list("/broken", &entries).status, FtpStatus::Closed);
    EXPECT_TRUE(entries.empty());
}

INSTANTIATE_TEST_SUITE_P(MlsdAndList, FtpSessionListing,
                         ::testing::Values(FtpTestServer::Kind::Normal,
                                           FtpTestServer::Kind::NoMlsd));

TEST(FtpSessionTest, AServerThatSaysNothingTimesOut) {
    FtpTestServer server(FtpTestServer::Kind::Silent);
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    // One second keeps the test short, as the whole timeout has to pass before login() returns.
    FtpSession session(login(), on(server.port(), 1));
    EXPECT_EQ(session.login().status, FtpStatus::TimedOut);
}

TEST(FtpSessionTest, ARefusedConnection) {
    const int port = FtpTestServer::refusingPort();
    ASSERT_NE(port, 0);
    FtpSession session(login(), on(port));
    EXPECT_EQ(session.login().status, FtpStatus::ConnectFailed);
}

TEST(FtpSessionTest, WhatCouldChangeACommandNeverLeaves) {
    // Refused before any connection: none of these is a host or a login.
    FtpSession host({"127.0.0.1/x", "taro", "secret"}, on(1));
    // The slash would start the path of a URL. BadHost, and not ConnectFailed, shows that the
    // check comes before port 1 is tried.
    EXPECT_EQ(host.login().status, FtpStatus::BadHost);
    FtpSession password({"127.0.0.1", "taro", "secret\r\nDELE x"}, on(1));
    EXPECT_EQ(password.login().status, FtpStatus::BadLogin);
    // A line feed alone, without a carriage return, is enough to have the user name refused.
    FtpSession user({"127.0.0.1", "taro\nx", "secret"}, on(1));
    EXPECT_EQ(user.login().status, FtpStatus::BadLogin);
}

TEST(FtpSessionTest, ACancelEndsASlowListingAtOnce) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    FtpCancel cancel;
    // The session gets the address of the cancel, which is declared first and so outlives it.
    FtpSession session(login(), on(server.port()), &cancel);
    ASSERT_TRUE(session.login().ok());
    std::vector<RemoteEntry> entries;
    FtpResult result;
    // The thread writes result and entries while this one sleeps; neither is read here before
    // join(), so they need no lock.
    std::thread lister([&] { result = session.list("/slow", &entries); });
    // The listing takes 20 s; the cancel comes while it runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Taken before the cancel, so the measured time covers both the call and the wait for the
    // listing to return.
    const auto cancelled = std::chrono::steady_clock::now();
    cancel.cancel();
    lister.join();
    const auto took = std::chrono::steady_clock::now() - cancelled;
    EXPECT_EQ(result.status, FtpStatus::Cancelled);
    // Far below the listing's own time; the exact figure is the benchmark's business.
    EXPECT_LT(took, std::chrono::seconds(5));
    // Nothing after a cancel reaches the server.
    EXPECT_EQ(session.login().status, FtpStatus::Cancelled);
}
