// tpd probe as a script sees it, against a real FTP server on 127.0.0.1: the lines, the
// counts and the exit codes.
#include "Cp932.h"
#include "FixedText.h"
#include "FtpTestServer.h"
#include "HostDataFile.h"
#include "TpdProcess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// What sets one test host apart from another. The address and the user are the same for all of
// them, so password, folder and files decide how a probe ends.
struct Host {
    const char* name;
    const char* password;
    const char* folder;
    std::vector<std::string> files;
};

class TpdProbeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Each call writes the same hosts.TPD, so a second save in a test replaces the first. The
    // function returns a value, which rules out ASSERT; a failed step is recorded and the rest
    // still runs.
    QString save(const std::vector<Host>& hosts) {
        HostList list;
        for (const Host& h : hosts) {
            auto record = NewHostRecord();
            EXPECT_TRUE(Cp932::toField(record->Name, QString::fromUtf8(h.name)));
            StoreText(record->Host, "127.0.0.1");
            StoreText(record->UserID, FtpTestServer::kUser);
            StoreText(record->Password, h.password);
            StoreText(record->InitDirectry, h.folder);
            for (const std::string& name : h.files) {
                // The braces zero the fields that are not set here.
                FileEntry entry{};
                StoreText(entry.FileName, name);
                record->Files.append(std::make_unique<FileEntry>(entry));
            }
            list.append(std::move(record));
        }
        const QString path = dir_.filePath(QStringLiteral("hosts.TPD"));
        QString error;
        EXPECT_TRUE(HostDataFile::save(path, list, &error)) << error.toStdString();
        return path;
    }

    TpdRun probe(const QStringList& args) {
        // The tests reach tpd through this wrapper alone, so the password checks cover failing
        // runs as well as good ones.
        TpdRun run = RunTpd(QStringLiteral(TPD_PATH), dir_.path(), QStringList{"probe"} + args);
        // Whatever happens, the password is never said.
        EXPECT_FALSE(run.out.contains(QStringLiteral("secret")));
        EXPECT_FALSE(run.err.contains(QStringLiteral("secret")));
        return run;
    }

    QTemporaryDir dir_;
};

// The host with nothing wrong: the login, the folder and both files are there. Each test puts it
// first, so --host 1 means this one.
const Host kComplete{"完全", FtpTestServer::kPassword, "/pub", {"readme.txt", "docs/manual.txt"}};

} // namespace

TEST_F(TpdProbeTest, EveryHostAndFileGetsItsLine) {
    FtpTestServer server;
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    const std::string japanese = FtpTestServer::japaneseName().toStdString();
    // One host for each outcome: all found; a missing file, a folder in place of a file and a
    // Japanese name; a refused login; and a missing initial folder with no files.
    const QString file =
        save({kComplete,
              {"欠け", FtpTestServer::kPassword, "/pub", {"missing.txt", "docs", japanese}},
              {"違う", "wrong", "/pub", {"readme.txt"}},
              {"なし", FtpTestServer::kPassword, "/nowhere", {}}});
    const QString port = QString::number(server.port());

    const TpdRun all = probe({file, "--port", port});
    // A single thing not found anywhere is enough for 1, even though host 1 is complete.
    EXPECT_EQ(all.exitCode, 1) << all.err.toStdString();
    const QStringList lines = all.out.split('\n', Qt::SkipEmptyParts);
    // Four host lines, 2 + 3 + 1 + 0 file lines and the summary make 11.
    ASSERT_EQ(lines.size(), 11) << all.out.toStdString();
    EXPECT_EQ(
        lines[0],
        "ホスト 1「完全」(127.0.0.1): ログインできました。初期ディレクトリー「/pub」: あります");
    // Only the start is compared, up to the size; the rest of the line is left open.
    EXPECT_TRUE(lines[1].startsWith("  readme.txt: あります（12 バイト、"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("  docs/manual.txt: あります（3 バイト、"));
    EXPECT_EQ(
        lines[3],
        "ホスト 2「欠け」(127.0.0.1): ログインできました。初期ディレクトリー「/pub」: あります");
    EXPECT_EQ(lines[4], "  missing.txt: ありません");
    EXPECT_EQ(lines[5], "  docs: フォルダーです");
    EXPECT_TRUE(lines[6].startsWith("  日本語.txt: あります（5 バイト、"));
    EXPECT_EQ(
        lines[7],
        "ホスト 3「違う」(127.0.0.1): ログインできません（ユーザーIDかパスワードが違います）");
    // Without a login the file cannot be looked up, so it counts as not checked and not as
    // missing.
    EXPECT_EQ(lines[8], "  readme.txt: 確かめていません");
    EXPECT_EQ(lines[9], "ホスト 4「なし」(127.0.0.1): "
                        "ログインできました。初期ディレクトリー「/nowhere」: ありません");
    // Host 4 counts as logged in although its folder is missing, which gives 3 of 4. The files add
    // up as 3 found + 1 missing + 1 folder + 1 not checked = 6.
    EXPECT_EQ(lines[10],
              "ホスト 4 件（ログインできた 3 件）、対象ファイル 6 件（あり 3 件、なし 1 件、"
              "フォルダー 1 件、確かめられなかった 1 件）");

    // Hosts are numbered from 1, as in the output. The summary then covers the chosen host alone,
    // and the faults of the others no longer affect the exit code.
    const TpdRun first = probe({file, "--host", "1", "--port", port});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.endsWith(
        "ホスト 1 件（ログインできた 1 件）、対象ファイル 2 件（あり 2 件、なし 0 件、"
        "フォルダー 0 件、確かめられなかった 0 件）\n"));
    const TpdRun third = probe({file, "--host", "3", "--port", port});
    EXPECT_EQ(third.exitCode, 1);
}

TEST_F(TpdProbeTest, ServersThatFail) {
    FtpTestServer silent(FtpTestServer::Kind::Silent);
    FtpTestServer server;
    ASSERT_NE(silent.port(), 0) << silent.error().toStdString();
    ASSERT_NE(server.port(), 0) << server.error().toStdString();
    const QString file =
        save({kComplete, {"切れる", FtpTestServer::kPassword, "/broken", {"f000.txt"}}});

    // The short timeout keeps the test quick. The expected text runs to the line break, so nothing
    // about the folder may follow the reason.
    const TpdRun waited =
        probe({file, "--host", "1", "--timeout", "1", "--port", QString::number(silent.port())});
    EXPECT_EQ(waited.exitCode, 1);
    EXPECT_TRUE(
        waited.out.startsWith("ホスト 1「完全」(127.0.0.1): サーバーが応答しません（時間切れ）\n"))
        << waited.out.toStdString();

    // A refused connection must be told apart from a server that stays silent.
    const TpdRun refused =
        probe({file, "--host", "1", "--port", QString::number(FtpTestServer::refusingPort())});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("接続できません（サーバーが接続を受け付けません）"));

    // The login itself works and the connection ends afterwards, so the line has to report both.
    const TpdRun cut = probe({file, "--host", "2", "--port", QString::number(server.port())});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.out.contains("ログインできました。その後、サーバーが途中で接続を切りました"))
        << cut.out.toStdString();
}

TEST_F(TpdProbeTest, UsageErrorsAndUnreadableFilesAreExitTwo) {
    const QString file = save({kComplete});
    // Each case pairs the arguments with a part of the message that points to the mistake. The
    // file holds one host, so 2 lies just past the end and 0 before the start; 70000 is above
    // 65535, the highest port.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "ホストデータファイルを指定"},
        {{file, "--host", "2"}, "ホスト 2 はありません"},
        {{file, "--host", "0"}, "--host には"},
        {{file, "--host", "1", "--all"}, "引数が正しくありません"},
        {{file, "--timeout", "0"}, "--timeout には"},
        {{file, "--port", "70000"}, "--port には"},
        {{dir_.filePath("none.TPD")}, "none.TPD"},
    };
    for (const auto& c : cases) {
        const TpdRun run = probe(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        // The trouble goes to the error stream alone, so a script reading the output never gets
        // half a report.
        EXPECT_TRUE(run.out.isEmpty());
    }
}
