// Checking hosts against a real FTP server: what the check finds for logins, initial
// directories and target files, by MLSD and by LIST, and how it stops.
#include "ServerCheck.h"
#include "CheckWords.h"
#include "FtpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tpconf;

namespace {

using State = FileCheck::State;

// Every host gets the loopback address and no port: the port comes from the FtpOptions of the
// check, so all hosts of one check reach the same test server. The default password logs in, and a
// test passes another one to be turned away.
ProbeHost host(const char* initDirectory, std::vector<std::string> files,
               const char* password = FtpTestServer::kPassword) {
    ProbeHost h;
    h.name = "test";
    h.server = {"127.0.0.1", FtpTestServer::kUser, password};
    h.initDirectory = initDirectory;
    h.files = std::move(files);
    return h;
}

// Holds no state: the parameter is the kind of server, and the test body starts its own.
class ServerCheckBoth : public ::testing::TestWithParam<FtpTestServer::Kind> {};

} // namespace

// Runs once for each kind of server with one table of expected states, so a file must get the same
// state whichever way it was listed.
TEST_P(ServerCheckBoth, FindsWhatIsThereAndWhatIsNot) {
    FtpTestServer server(GetParam());
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    const std::string japanese = FtpTestServer::japaneseName().toStdString();
    // Eleven names, each for its own case: "nowhere/x.txt" lies in a folder that is not there,
    // "README.TXT" differs from a real name only in case and so is missing, and "" and "sub/" name
    // no file and are bad names.
    ServerCheck check(
        {host("/pub", {"readme.txt", "missing.txt", "docs", japanese, "link.txt", "docs/manual.txt",
                       "nowhere/x.txt", ".hidden", "README.TXT", "", "sub/"})},
        FtpOptions::withTimeout(10, server.port()));
    const std::vector<HostCheck> results = check.run({});
    ASSERT_EQ(results.size(), 1u);
    const HostCheck& r = results[0];
    EXPECT_TRUE(r.loggedIn());
    EXPECT_TRUE(r.failure.ok());
    EXPECT_EQ(r.directory, HostCheck::Directory::Found);
    // In the order of the names above: expected[2] is "docs", a folder, and expected[5] is
    // "docs/manual.txt", found below the initial directory.
    const State expected[] = {State::Present, State::Missing, State::Folder,  State::Present,
                              State::Present, State::Present, State::Missing, State::Present,
                              State::Missing, State::BadName, State::BadName};
    // Must stop the test when it fails, since the loop and the fixed indexes below rely on this
    // count.
    ASSERT_EQ(r.files.size(), std::size(expected));
    for (std::size_t i = 0; i < r.files.size(); ++i) {
        EXPECT_EQ(r.files[i].state, expected[i]) << i;
    }
    EXPECT_EQ(r.files[0].entry.size, 12);
    // Either form of the time will do: a number from 0 up, or the text as the server listed it.
    EXPECT_EQ(r.files[0].entry.modified >= 0 || !r.files[0].entry.listedTime.empty(), true);
    EXPECT_EQ(r.files[3].entry.size, 5);
    // A link is asked for on its own, and the size is its target's.
    EXPECT_EQ(r.files[4].entry.size, 12);
    // Only the run without MLSD is expected to know that link.txt is a link; the size of 12 is the
    // same in both.
    EXPECT_EQ(r.files[4].viaLink, GetParam() == FtpTestServer::Kind::NoMlsd);
    EXPECT_EQ(r.files[5].entry.size, 3);
    EXPECT_FALSE(r.allPresent());
}

// A kind added here is held to the same table, and viaLink is then expected to be false for it.
INSTANTIATE_TEST_SUITE_P(MlsdAndList, ServerCheckBoth,
                         ::testing::Values(FtpTestServer::Kind::Normal,
                                           FtpTestServer::Kind::NoMlsd));

// Five hosts in one run, three of them with trouble of a different sort, to show that the trouble
// of one does not spill over to the next.
TEST(ServerCheckTest, EachHostForItself) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    ServerCheck check({host("/pub", {"readme.txt"}), host("/pub", {"readme.txt"}, "wrong"),
                       host("/nowhere", {"readme.txt"}), host("", {"pub/readme.txt"}),
                       host("/broken", {"f001.txt", "f002.txt"})},
                      FtpOptions::withTimeout(10, server.port()));
    std::vector<std::size_t> reported;
    int lastDone = -1;
    int lastTotal = -1;
    ServerCheck::Events events;
    events.hostChecked = [&](std::size_t i, const HostCheck&) { reported.push_back(i); };
    // Progress may stand still but not go back; starting from -1 lets a first report of 0 pass.
    events.progress = [&](int done, int total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    };
    const std::vector<HostCheck> r = check.run(events);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[0].allPresent());
    EXPECT_EQ(CheckWords::hostState(r[0]), "ログインできました");

    EXPECT_EQ(r[1].login.status, FtpStatus::LoginDenied);
    // After a refused login nothing is known of the files, so they are not checked rather than
    // missing.
    EXPECT_EQ(r[1].files[0].state, State::NotChecked);
    EXPECT_EQ(CheckWords::hostState(r[1]),
              "ログインできません（ユーザーIDかパスワードが違います）");

    EXPECT_TRUE(r[2].loggedIn());
    // A missing initial directory does not count against the login, which still succeeded.
    EXPECT_EQ(r[2].directory, HostCheck::Directory::Missing);
    EXPECT_EQ(CheckWords::directoryState(r[2]), "ありません");

    // No initial directory: the folder the login lands in.
    EXPECT_TRUE(r[3].allPresent());

    EXPECT_TRUE(r[4].loggedIn());
    // What goes wrong after the login is told in failure, apart from login, so the words can say
    // that the login worked first.
    EXPECT_EQ(r[4].failure.status, FtpStatus::Closed);
    EXPECT_EQ(r[4].files[0].state, State::NotChecked);
    EXPECT_EQ(CheckWords::hostState(r[4]),
              "ログインできました。その後、サーバーが途中で接続を切りました");

    // Each host is reported once and in the order given, the failed ones too.
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    // The count reaches the full total although hosts 1 and 4 ended early, so the steps they left
    // out are counted as done.
    EXPECT_EQ(lastTotal, check.totalSteps());
    EXPECT_EQ(lastDone, lastTotal);
}

TEST(ServerCheckTest, ServersThatDoNotAnswer) {
    FtpTestServer silent(FtpTestServer::Kind::Silent);
    ASSERT_NE(silent.port(), 0) << silent.error().toStdString();
    ServerCheck timeout({host("/pub", {"a"})}, FtpOptions::withTimeout(1, silent.port()));
    // Copied out of the returned vector, which is gone at the end of this statement.
    const HostCheck waited = timeout.run({})[0];
    EXPECT_EQ(waited.login.status, FtpStatus::TimedOut);
    EXPECT_EQ(CheckWords::hostState(waited), "サーバーが応答しません（時間切れ）");

    ServerCheck refused({host("/pub", {"a"})},
                        FtpOptions::withTimeout(5, FtpTestServer::refusingPort()));
    const HostCheck closed = refused.run({})[0];
    EXPECT_EQ(closed.login.status, FtpStatus::ConnectFailed);
    EXPECT_EQ(CheckWords::fileState(closed.files[0]), "確かめていません");
}

TEST(ServerCheckTest, ACancelDuringASlowListingEndsTheCheck) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    // The limit of 30 s lies above the length of the listing, so a timeout does not end the check
    // before the cancel does.
    ServerCheck check({host("/slow", {"f399.txt"}), host("/pub", {"readme.txt"})},
                      FtpOptions::withTimeout(30, server.port()));
    ServerCheck::Events events;
    std::thread canceller;
    events.stage = [&](std::size_t, ServerCheck::Stage stage) {
        // Starts one thread at most: assigning to a std::thread that is still joinable would end
        // the program.
        if (stage == ServerCheck::Stage::Listing && !canceller.joinable()) {
            // Once the listing is under way, from another thread, as the window cancels.
            canceller = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                check.cancel();
            });
        }
    };
    const auto started = std::chrono::steady_clock::now();
    const std::vector<HostCheck> r = check.run(events);
    const auto took = std::chrono::steady_clock::now() - started;
    // The thread uses check by reference, and a joinable thread must not be destroyed, so it is
    // joined before anything is compared.
    canceller.join();
    EXPECT_EQ(r[0].failure.status, FtpStatus::Cancelled);
    EXPECT_EQ(CheckWords::hostState(r[0]), "ログインできました。その後、中止しました");
    // The cancel holds for the hosts still to come: the second one has it as the outcome of its
    // login.
    EXPECT_EQ(r[1].login.status, FtpStatus::Cancelled);
    EXPECT_EQ(r[1].files[0].state, State::NotChecked);
    // The listing alone takes 20 s.
    EXPECT_LT(took, std::chrono::seconds(8));
}

TEST(CheckWordsTest, FileStatesInTheUsersWords) {
    FileCheck present;
    present.state = State::Present;
    present.entry.size = 1234;
    EXPECT_EQ(CheckWords::fileState(present), "あります（1234 バイト）");
    // The two spaces, as a listing pads its columns, come out as one in the words below.
    present.entry.listedTime = "Jan 02  2024";
    present.viaLink = true;
    EXPECT_EQ(CheckWords::fileState(present),
              "あります（シンボリックリンク、1234 バイト、Jan 02 2024）");
    FileCheck f;
    f.state = State::Missing;
    EXPECT_EQ(CheckWords::fileState(f), "ありません");
    f.state = State::Folder;
    EXPECT_EQ(CheckWords::fileState(f), "フォルダーです");
    f.state = State::Unknown;
    // The second value is shown as the reply (応答 421) and the third as the code (コード 79), in the
    // opposite order in the text.
    f.failure = {FtpStatus::Failed, 421, 79};
    EXPECT_EQ(CheckWords::fileState(f),
              "確かめられません（サーバーとのやり取りに失敗しました（コード 79、応答 421））");
}
