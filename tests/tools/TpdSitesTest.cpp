// tpd import-sites and export-sites as a script sees them: exit codes, the lines on
// standard error, and what ends up in the host data file.
#include "Cp932.h"
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "SiteExportCommand.h"
#include "SiteImportCommand.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <thread>

using namespace tpconf;
using namespace tpconf::test;

namespace {

const QString kSamples = QStringLiteral(TPCONF_SITE_SAMPLES);

// Standard output stays as raw bytes because an export is written to a file and imported again;
// the messages are decoded as UTF-8.
struct TpdRun {
    int exitCode;
    QByteArray out;
    QString err;
};

// The writer leaves the position at the end, so the stream is rewound before it is read. Closing
// it also deletes the temporary file, so a stream can be drained only once.
QByteArray Drain(std::FILE* stream) {
    std::rewind(stream);
    QByteArray bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    std::fclose(stream);
    return bytes;
}

// Runs the commands inside the test process instead of starting tpd. The current directory is
// therefore the test's own, and files in the temporary folder must be given through path().
class TpdSitesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The first argument picks the command and must be there; whatever is not "import-sites" goes
    // to the export command. The commands themselves get only the arguments after it.
    TpdRun tpd(const QStringList& args) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const QStringList rest = args.mid(1);
        CheckedOutput checkedOut(out);
        const int code = args[0] == QLatin1String("import-sites")
                             ? SiteImportCommand(err).run(rest)
                             : SiteExportCommand(checkedOut, err).run(rest);
        // Must come before Drain, which closes the stream. A failed write of the output would show
        // up here.
        EXPECT_TRUE(checkedOut.flush());
        return {code, Drain(out), QString::fromUtf8(Drain(err))};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A failed load is recorded but does not end the test; the caller still gets a list, so its
    // count is checked next.
    HostList load(const QString& name) {
        HostList hosts;
        QString error;
        EXPECT_TRUE(HostDataFile::load(path(name), hosts, &error)) << error.toStdString();
        return hosts;
    }

    // `count` FTP sites on distinct hosts, as a FileZilla file.
    QString manySites(int count) {
        QByteArray xml = "<?xml version=\"1.0\"?><FileZilla3><Servers>";
        // Only the host differs, h0.jp, h1.jp and so on. That is enough, since duplicates are
        // judged by host, user ID and initial directory together, not by the site name.
        for (int i = 0; i < count; ++i) {
            xml += "<Server><Host>h" + QByteArray::number(i) +
                   ".jp</Host><User>u</User><Pass>p</Pass><Name>n</Name></Server>";
        }
        xml += "</Servers></FileZilla3>";
        // The count is part of the file name, so lists of different sizes do not overwrite each
        // other within a test.
        const QString file = path(QStringLiteral("many%1.xml").arg(count));
        WriteBytes(file, xml);
        return file;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TpdSitesTest, ImportWritesTheHostsAndReportsEverySiteLeftOut) {
    const TpdRun run = tpd({"import-sites", kSamples + "/sitemanager.xml", "-o", path("new.TPD")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole text is compared, so an extra line, a missing one or a changed order fails. Six
    // lines for six sites left out, then the summary: 4 + 6 = 10 sites in the list.
    EXPECT_EQ(
        run.err,
        QStringLiteral(
            "tpd: 「仕事/古い/SFTP」: FTP のサイトではありません（SFTP）\n"
            "tpd: 「仕事/Port 2121」: ポートが 2121 です（取り込めるのは 21 だけです）\n"
            "tpd: 「Long user」: ユーザーIDが長すぎます（20 バイト、15 バイトまで）\n"
            "tpd: 「Crypt」: パスワードが FileZilla のマスターパスワードで暗号化されています\n"
            "tpd: 「Ask」: パスワードが保存されていません（接続のたびに尋ねる設定です）\n"
            "tpd: 「Same place」: 重複しています（「Top & plain」と同じホスト名・ユーザーID・"
            "初期ディレクトリー）\n"
            "tpd: 取り込み 4 件、取り込まず 6 件\n"));
    EXPECT_TRUE(run.out.isEmpty());
    bool ownerOnly = false;
    std::string why;
    // The file holds passwords. The call's result says whether the permissions could be read at
    // all; the answer itself comes back in ownerOnly.
    ASSERT_TRUE(IsOwnerOnly(path("new.TPD"), &ownerOnly, &why)) << why;
    EXPECT_TRUE(ownerOnly);
    const HostList hosts = load("new.TPD");
    ASSERT_EQ(hosts.count(), 4);
    EXPECT_EQ(Cp932::fromField(hosts[1].Name), QStringLiteral("社内サーバー"));
    EXPECT_EQ(FieldText(hosts[2].Password), "anonymous@");
    // An imported host gets the same 21 default extensions as a newly made one.
    EXPECT_EQ(hosts[0].Exts.count(), 21);
}

// A shell passes a site list as a named pipe (`tpd import-sites <(…)`): tpd reads it as a
// stream, where the window refuses anything but a regular file.
TEST_F(TpdSitesTest, ImportReadsASiteListFromANamedPipe) {
    const QString pipe = path("sites.xml");
    std::string why;
    // Where the system cannot make such a pipe the test is skipped, not failed.
    if (!MakeNamedPipeFile(pipe, &why)) {
        GTEST_SKIP() << why;
    }
    const QByteArray sites = ReadBytes(kSamples + "/WinSCP.ini");
    // Written by the feeder thread, like `why`. Neither may be read before the join below.
    bool fed = false;
    // Needs its own thread: opening a named pipe waits for the other end, so writing and importing
    // one after the other in a single thread would block for good.
    std::thread feeder([&] { fed = FeedNamedPipeFile(pipe, sites, 20000, &why); });
    const TpdRun run = tpd({"import-sites", pipe, "-o", path("piped.TPD")});
    feeder.join();
    EXPECT_TRUE(fed) << why;
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Imports the same list as a regular file, to have a count to compare with.
    ASSERT_EQ(tpd({"import-sites", kSamples + "/WinSCP.ini", "-o", path("file.TPD")}).exitCode, 0);
    EXPECT_EQ(load("piped.TPD").count(), load("file.TPD").count());
    // Without this, two empty results would pass as equal.
    EXPECT_GT(load("piped.TPD").count(), 0);
}

TEST_F(TpdSitesTest, AppendAddsToTheHostsThereAndLeavesTheirDuplicatesOut) {
    // This list gives four hosts, the base for the counts below.
    ASSERT_EQ(tpd({"import-sites", kSamples + "/WinSCP.ini", "-o", path("hosts.TPD")}).exitCode, 0);
    const TpdRun run = tpd({"import-sites", kSamples + "/ffftp-sjis.ini", "--format", "ffftp", "-o",
                            path("hosts.TPD"), "--append"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The FFFTP site at ftp.example.jp/taro has another folder than WinSCP's: not a duplicate.
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("tpd: 取り込み 2 件、取り込まず 5 件\n")))
        << run.err.toStdString();
    // Four hosts were there and two came in. An append that replaced the file would leave two.
    EXPECT_EQ(load("hosts.TPD").count(), 6);

    // The first run took four of this list's 12 sites. Those four now clash with hosts in the
    // file, so all 12 are left out, nothing is written and the exit code is 1. The message says
    // "既にあるホスト" because the clash is with a stored host and not with another site of the same
    // list.
    const TpdRun again =
        tpd({"import-sites", kSamples + "/WinSCP.ini", "-o", path("hosts.TPD"), "--append"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(
        again.err.contains(QStringLiteral("tpd: 「Two bytes」: 重複しています（既にあるホスト「Two "
                                          "bytes」と同じホスト名・ユーザーID・"
                                          "初期ディレクトリー）\n")))
        << again.err.toStdString();
    EXPECT_TRUE(again.err.endsWith(QStringLiteral("tpd: 取り込めるサイトがありません（取り込まず "
                                                  "12 件）。「hosts.TPD」には書き込みません\n")));
    EXPECT_EQ(load("hosts.TPD").count(), 6);
}

TEST_F(TpdSitesTest, MoreThan255HostsInAllAreRefusedAsAWhole) {
    ASSERT_EQ(tpd({"import-sites", manySites(200), "-o", path("out.TPD")}).exitCode, 0);
    const QByteArray before = ReadBytes(path("out.TPD"));
    // The same 200 hosts are all duplicates; 56 new ones make 256.
    QByteArray xml = ReadBytes(manySites(256)).replace("<Host>h", "<Host>x");
    WriteBytes(path("more.xml"), xml);
    // The sites now run from x0.jp to x255.jp, none of them in the output yet, so the total the
    // message names is 200 + 256 = 456.
    const TpdRun run = tpd({"import-sites", path("more.xml"), "-o", path("out.TPD"), "--append"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("tpd: ホストが合わせて 456 件になります（既存 200 件、"
                                      "取り込み 256 件）。255 件までのため「out.TPD」には"
                                      "書き込みません\n"));
    // The file is not filled up to 255 with the first 55 new sites; it keeps its exact bytes.
    EXPECT_EQ(ReadBytes(path("out.TPD")), before);
    // The other side of the limit: exactly 255 hosts are still written.
    EXPECT_EQ(tpd({"import-sites", manySites(255), "-o", path("max.TPD")}).exitCode, 0);
}

// Exit code 1 stands for input that was read and then refused, 2 for wrong arguments and for files
// that cannot be opened or saved.
TEST_F(TpdSitesTest, FailuresLeaveTheOutputAloneWithTheirExitCode) {
    // This content is no host data file, so it shows any write to the output and also serves as
    // the damaged input of the last export case.
    WriteBytes(path("out.TPD"), "old bytes");
    WriteBytes(path("damaged.xml"), "<?xml version=\"1.0\"?><FileZilla3><Servers><Server>");
    WriteBytes(path("encrypted.ini"), "[FFFTP]\r\nEncryptAll=1\r\n");
    // This file ends in CR LF and is accepted further down, so the line end does not count as part
    // of the password.
    WriteBytes(path("mp.txt"), "Himitsu!\r\n");
    WriteBytes(path("wrong.txt"), "wrong\n");
    struct Case {
        QStringList args;
        int exitCode;
        const char* errContains;
    };
    const QString out = path("out.TPD");
    const std::vector<Case> cases = {
        {{"import-sites", path("damaged.xml"), "-o", out},
         1,
         "「damaged.xml」: XML として読めません"},
        {{"import-sites", path("encrypted.ini"), "-o", out}, 1, "EncryptAll=1"},
        {{"import-sites", kSamples + "/WinSCP.ini", "--format", "filezilla", "-o", out},
         1,
         "ではありません"},
        {{"import-sites", path("missing.xml"), "-o", out}, 2, "「missing.xml」を開けません"},
        {{"import-sites", kSamples + "/ffftp-utf8.ini", "-o", path("new.TPD"),
          "--master-password-file", path("missing.txt")},
         2,
         "「missing.txt」を開けません"},
        {{"import-sites", kSamples + "/sitemanager.xml", "-o", path("no/such/dir.TPD")},
         2,
         "に保存できません"},
        {{"import-sites", kSamples + "/sitemanager.xml", "-o", path("absent.TPD"), "--append"},
         2,
         "「absent.TPD」を開けません"},
        {{"import-sites", kSamples + "/sitemanager.xml"}, 2, "使い方"},
        {{"import-sites", kSamples + "/sitemanager.xml", "-o", out, "--format", "ws_ftp"},
         2,
         "知らない形式です: ws_ftp"},
        {{"import-sites", kSamples + "/sitemanager.xml", "-o", out, "--append", "--append"},
         2,
         "引数が正しくありません: --append"},
        {{"export-sites", out, "--format", "winscp"}, 2, "filezilla だけです"},
        {{"export-sites", out}, 2, "--format filezilla を指定してください"},
        {{"export-sites", out, "--format", "filezilla"}, 1, "「out.TPD」"},
    };
    for (const Case& c : cases) {
        const TpdRun run = tpd(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.errContains)))
            << c.args.join(' ').toStdString() << "\n"
            << run.err.toStdString();
        // Checked in every round, also where the command names another output or is an export.
        EXPECT_EQ(ReadBytes(out), "old bytes");
    }

    // FFFTP's master password from a file: a wrong one leaves the encrypted sites out.
    const TpdRun wrong = tpd({"import-sites", kSamples + "/ffftp-utf8.ini", "-o", path("f.TPD"),
                              "--master-password-file", path("wrong.txt")});
    // Leaving out some sites is no failure as long as at least one host is imported.
    EXPECT_EQ(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.err.contains(
        QStringLiteral("tpd: 「仕事/社内サーバー」: FFFTP のマスターパスワードが違います\n")));
    EXPECT_EQ(load("f.TPD").count(), 1);
    const TpdRun right = tpd({"import-sites", kSamples + "/ffftp-utf8.ini", "-o", path("f.TPD"),
                              "--master-password-file", path("mp.txt")});
    EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
    // Without --append the output is written anew: two hosts, not the one from before plus two.
    EXPECT_EQ(load("f.TPD").count(), 2);
}

TEST_F(TpdSitesTest, ExportedSitesImportAgainAsTheSameHosts) {
    ASSERT_EQ(tpd({"import-sites", kSamples + "/WinSCP.ini", "-o", path("a.TPD")}).exitCode, 0);
    const TpdRun hidden = tpd({"export-sites", path("a.TPD"), "--format", "filezilla"});
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err.toStdString();
    EXPECT_TRUE(hidden.out.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Passwords are left out unless asked for, and then the whole element is missing, not just its
    // text.
    EXPECT_FALSE(hidden.out.contains("<Pass"));
    // The closing bracket in the search text keeps the enclosing <Servers> element out of the
    // count.
    EXPECT_EQ(hidden.out.count("<Server>"), 4);

    const TpdRun revealed =
        tpd({"export-sites", path("a.TPD"), "--format", "filezilla", "--reveal-passwords"});
    ASSERT_EQ(revealed.exitCode, 0);
    // The raw bytes are written unchanged, so the second import reads exactly what the export
    // gave.
    WriteBytes(path("sitemanager.xml"), revealed.out);
    ASSERT_EQ(tpd({"import-sites", path("sitemanager.xml"), "-o", path("b.TPD")}).exitCode, 0);
    const HostList a = load("a.TPD");
    const HostList b = load("b.TPD");
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        // Compares the whole fixed block at the same position, so host order, passwords and the
        // bytes behind each text's end must agree too. The lists of files and extensions are not
        // part of it.
        EXPECT_EQ(std::memcmp(&a[i].block(), &b[i].block(), sizeof(HostBlock)), 0) << i;
    }
}

TEST_F(TpdSitesTest, HostsOfAnotherHostDataFileComeInWholeByteForByte) {
    HostList source;
    // The two hosts differ only in name and host. The different host alone keeps the second from
    // being a duplicate of the first.
    for (const char* name : {"first", "second"}) {
        auto host = NewHostRecord();
        StoreText(host->Name, name);
        StoreText(host->Host, std::string(name) + ".example.jp");
        StoreText(host->UserID, "u");
        // Bytes that are no CP932 text, in a block text, a file name and an extension.
        StoreText(host->Password, "\x81\x7f\xeb\x40");
        StoreText(host->InitDirectry, "/pub/\x87\x90");
        host->AutoOpen = 1;
        host->TransMode = 1;
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, "\xfc\xfc.zip");
        file->FollowLinks = 1;
        host->Files.append(std::move(file));
        StoreText(host->Exts[4].ExtName, "\x81");
        // Removing the first entry after the edit moves the odd extension from index 4 to 3 and
        // leaves 20 of 21. A default list put in place of the stored one would therefore be
        // noticed.
        host->Exts.removeAt(0);
        source.append(std::move(host));
    }
    QString error;
    ASSERT_TRUE(HostDataFile::save(path("source.TPD"), source, &error)) << error.toStdString();

    // No --format is given: the command has to recognise the host data file by itself.
    const TpdRun run = tpd({"import-sites", path("source.TPD"), "-o", path("out.TPD")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("tpd: 取り込み 2 件、取り込まず 0 件\n"));
    const HostList got = load("out.TPD");
    ASSERT_EQ(got.count(), 2);
    for (int h = 0; h < 2; ++h) {
        // memcmp looks at every byte of the block, so a text decoded and encoded again on the way
        // would be caught if even one byte changed.
        EXPECT_EQ(std::memcmp(&got[h].block(), &source[h].block(), sizeof(HostBlock)), 0) << h;
        ASSERT_EQ(got[h].Files.count(), 1);
        EXPECT_EQ(std::memcmp(&got[h].Files[0], &source[h].Files[0], sizeof(FileEntry)), 0);
        ASSERT_EQ(got[h].Exts.count(), 20);
        for (int e = 0; e < 20; ++e) {
            EXPECT_EQ(std::memcmp(&got[h].Exts[e], &source[h].Exts[e], sizeof(ExtEntry)), 0);
        }
    }

    // Named or not, they are duplicates of the hosts already there.
    const TpdRun again = tpd(
        {"import-sites", path("source.TPD"), "--format", "tpd", "-o", path("out.TPD"), "--append"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("「first」: 重複しています")))
        << again.err.toStdString();
    EXPECT_EQ(load("out.TPD").count(), 2);

    // A site list named as a host data file is refused as a damaged one.
    const TpdRun wrong =
        tpd({"import-sites", kSamples + "/WinSCP.ini", "--format", "tpd", "-o", path("x.TPD")});
    // The same list imports without trouble when its format is not forced, so --format overrides
    // the recognition instead of being a hint.
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.startsWith(
        QStringLiteral("tpd: 「WinSCP.ini」: ホストデータファイルが壊れています: ")))
        << wrong.err.toStdString();
    // A refused import does not leave an empty or partial output behind.
    EXPECT_FALSE(QFile::exists(path("x.TPD")));
}
