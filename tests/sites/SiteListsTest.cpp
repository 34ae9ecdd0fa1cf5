// The sample site lists of all three programs, read and checked host by host, and what
// the import does with the hosts already there and with FFFTP's master password.
#include "Cp932.h"
#include "DefaultExtTable.h"
#include "FileZillaWriter.h"
#include "FixedText.h"
#include "SiteImport.h"
#include "SiteListReader.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

using namespace tpconf;

namespace {

// Expected stateText() of a site that goes in without remark; a duplicate can be imported too, but
// shows its reason instead.
const char kOk[] = "取り込み可";

// One candidate as the user sees it, and for a site that can be imported the record it
// becomes.
struct Expected {
    const char* path;
    const char* state; // kOk, or the reason
    // Null means the site cannot be imported, and the fields below are then not looked at. A
    // duplicate does have a name, because canImport() holds for it and its record is checked as
    // well.
    const char* name = nullptr;
    const char* host = nullptr;
    const char* user = nullptr;
    const char* password = nullptr;
    const char* initDir = nullptr;
    const char* localDir = nullptr;
};

// The import comes back unevaluated: a test first calls evaluate() with the hosts that count as
// already there, and only then looks at the candidates. Without a format the reader has to find it
// from the file.
SiteImport Read(const char* sample, std::optional<SiteListFormat> format = std::nullopt) {
    SiteList list;
    QString error;
    const auto result = SiteListReader::readFile(
        QStringLiteral(TPCONF_SITE_SAMPLES "/") + QString::fromUtf8(sample),
        SmallFile::Source::RegularFile, format, &list, &error);
    EXPECT_EQ(result, SiteListReader::Result::Ok) << error.toStdString();
    return SiteImport(std::move(list));
}

// The default table, with `ascii` (extensions FFFTP marks as text) made ASCII or added.
void ExpectExtensions(const HostRecord& host, const std::vector<const char*>& added,
                      const std::vector<const char*>& ascii) {
    // Stops on a wrong count, which keeps the index into `added` below in range. The table's
    // entries come first, so index DefaultExtTable.size() is added[0].
    ASSERT_EQ(host.Exts.count(), static_cast<int>(DefaultExtTable.size() + added.size()));
    for (int i = 0; i < host.Exts.count(); ++i) {
        const ExtEntry& ext = host.Exts[i];
        const bool isDefault = i < static_cast<int>(DefaultExtTable.size());
        const std::string name =
            isDefault ? DefaultExtTable[i].name : added[i - DefaultExtTable.size()];
        EXPECT_EQ(FieldText(ext.ExtName), name);
        bool madeAscii = !isDefault;
        for (const char* a : ascii) {
            madeAscii = madeAscii || name == a;
        }
        // An added extension already has madeAscii true, so DefaultExtTable[i] is not evaluated
        // past the table's end.
        EXPECT_EQ(ext.Binary, madeAscii ? 0 : DefaultExtTable[i].binary) << name;
        EXPECT_EQ(ext.ConvOff, 1) << name;
    }
}

void ExpectCandidates(const SiteImport& import, const std::vector<Expected>& expected,
                      const std::vector<const char*>& addedExts = {},
                      const std::vector<const char*>& asciiExts = {}) {
    // Candidates are matched by position, groups and refused sites included, so the sizes must
    // agree before anything is indexed.
    ASSERT_EQ(import.candidates().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SiteCandidate& c = import.candidates()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.path);
        EXPECT_EQ(c.path, QString::fromUtf8(e.path));
        EXPECT_EQ(c.stateText(), QString::fromUtf8(e.state));
        EXPECT_EQ(c.canImport(), e.name != nullptr);
        // Both sides are tested because EXPECT_EQ goes on after a mismatch, and the checks below
        // need a record as well as values to compare it with.
        if (!c.canImport() || !e.name) {
            continue;
        }
        const auto host = import.record(static_cast<int>(i));
        EXPECT_EQ(Cp932::fromField(host->Name), QString::fromUtf8(e.name));
        EXPECT_EQ(Cp932::fromField(host->Host), QString::fromUtf8(e.host));
        EXPECT_EQ(Cp932::fromField(host->UserID), QString::fromUtf8(e.user));
        EXPECT_EQ(Cp932::fromField(host->Password), QString::fromUtf8(e.password));
        EXPECT_EQ(Cp932::fromField(host->InitDirectry), QString::fromUtf8(e.initDir));
        EXPECT_EQ(Cp932::fromField(host->LocalDirectry), QString::fromUtf8(e.localDir));
        EXPECT_EQ(host->AutoOpen, 0);
        EXPECT_EQ(host->TransMode, 0);
        EXPECT_EQ(host->Files.count(), 0);
        ExpectExtensions(*host, addedExts, asciiExts);
    }
}

// The password is always "pw"; a test that needs another overwrites the field. Name and folder are
// converted to code page 932 because some tests put Japanese text there, while host and user are
// plain ASCII.
std::unique_ptr<HostRecord> Host(const char* name, const char* host, const char* user,
                                 const char* folder) {
    auto record = NewHostRecord();
    Cp932::toField(record->Name, QString::fromUtf8(name));
    StoreText(record->Host, host);
    StoreText(record->UserID, user);
    StoreText(record->Password, "pw");
    Cp932::toField(record->InitDirectry, QString::fromUtf8(folder));
    return record;
}

} // namespace

TEST(SiteLists, FileZillaSitesBecomeTheseHosts) {
    SiteImport import = Read("sitemanager.xml");
    EXPECT_EQ(import.format(), SiteListFormat::FileZilla);
    import.evaluate(HostList());
    // The path keeps the folders, but the record's name is the last part alone: 仕事/古い/匿名 is stored
    // as 匿名.
    ExpectCandidates(
        import,
        {
            {"Top & plain", kOk, "Top & plain", "ftp.example.jp", "taro", "plain&pw",
             "/home/ORKA GYM", "C:\\Users\\taro\\ダウンロード"},
            {"仕事/社内サーバー", kOk, "社内サーバー", "files.example.com", "hanako", "パス", "/",
             ""},
            {"仕事/古い/匿名", kOk, "匿名", "old.example.com", "anonymous", "anonymous@", "", ""},
            {"仕事/古い/SFTP", "FTP のサイトではありません（SFTP）"},
            {"仕事/Port 2121", "ポートが 2121 です（取り込めるのは 21 だけです）"},
            {"Long user", "ユーザーIDが長すぎます（20 バイト、15 バイトまで）"},
            {"Crypt", "パスワードが FileZilla のマスターパスワードで暗号化されています"},
            {"Ask", "パスワードが保存されていません（接続のたびに尋ねる設定です）"},
            // Same host (in other letter case), user and folder as the first site.
            {"Same place",
             "重複しています（「Top & plain」と同じホスト名・ユーザーID・初期ディレクトリー）",
             "Same place", "FTP.Example.JP", "taro", "other", "/home/ORKA GYM", ""},
            {"Older name", kOk, "Older name", "older.example.jp", "u", "p", "", ""},
        });
    // Top & plain, 社内サーバー, 匿名 and Older name. Same place is counted only as a duplicate, although
    // it can be imported.
    EXPECT_EQ(import.count(SiteCandidate::State::Importable), 4);
    EXPECT_EQ(import.count(SiteCandidate::State::Duplicate), 1);
    // The site encrypted with FileZilla's own master password is refused through its state alone;
    // it does not make the import ask for a password.
    EXPECT_EQ(import.masterPassword(), SiteImport::MasterPassword::NotUsed);
    EXPECT_FALSE(import.asksForMasterPassword());
}

TEST(SiteLists, WinScpSessionsBecomeTheseHosts) {
    SiteImport import = Read("WinSCP.ini");
    EXPECT_EQ(import.format(), SiteListFormat::WinScp);
    import.evaluate(HostList());
    // The last but one matches the first session in host (letter case aside), user and remote
    // folder, while password and local folder differ, so those two play no part in the comparison.
    // Of the folders, only the empty one gets a candidate.
    ExpectCandidates(
        import,
        {
            // A %EF%BB%BF-marked (UTF-8) name and values; the rest from Default Settings.
            {"仕事/社内サーバー", kOk, "社内サーバー", "ftp.example.jp", "taro", "pass1",
             "/home/ORKA GYM", "D:\\データ"},
            // ANSI (CP932) name and user; the older password form.
            {"古い/旧サーバー", kOk, "旧サーバー", "old.example.jp", "花子", "oldpw", "",
             "C:\\受信"},
            {"Two bytes", kOk, "Two bytes", "two.example.jp", "jiro", "pw2", "", "C:\\受信"},
            {"Inherits", kOk, "Inherits", "inherit.example.jp", "saburo", "plain pw", "",
             "C:\\受信"},
            {"SFTP", "FTP のサイトではありません（SFTP）"},
            {"Port 2121", "ポートが 2121 です（取り込めるのは 21 だけです）"},
            {"Explicit TLS", "暗号化（FTPES）が必須のサイトです"},
            {"Master", "パスワードが WinSCP のマスターパスワードで暗号化されています"},
            {"Truncated", "パスワードを読めません（壊れています）"},
            {"Long user", "ユーザーIDが長すぎます（20 バイト、15 バイトまで）"},
            {"Duplicate",
             "重複しています（「仕事/"
             "社内サーバー」と同じホスト名・ユーザーID・初期ディレクトリー）",
             "Duplicate", "FTP.example.jp", "taro", "other", "/home/ORKA GYM", "C:\\受信"},
            {"Empty folder", "フォルダーです（ホストはありません）"},
        });
}

TEST(SiteLists, FfftpHostsBecomeTheseHostsInEitherEncoding) {
    // Shared by both samples, so only the extensions may differ between them. A group is a
    // candidate itself: the first host has index 1 and the anonymous one index 3, which the master
    // password test relies on.
    const std::vector<Expected> expected = {
        {"仕事", "グループです（ホストはありません）"},
        {"仕事/社内サーバー", kOk, "社内サーバー", "ftp.example.jp", "taro", "パス1",
         "/pub/ORKA GYM/資料", "C:\\受信"},
        {"仕事/古い", "グループです（ホストはありません）"},
        {"仕事/古い/anon", kOk, "anon", "anon.example.jp", "anonymous", "anonymous@", "",
         "C:\\受信"},
        {"ポート", "ポートが 2121 です（取り込めるのは 21 だけです）"},
        {"Scrambled", "FFFTP の古い形式のパスワードは読めません（FFFTP で保存し直してください）"},
        {"Long user", "ユーザーIDが長すぎます（20 バイト、15 バイトまで）"},
    };
    // Shift_JIS, no master password set: FFFTP's default one reads the passwords. Its
    // text-file list makes txt and htm ASCII (they are already) and adds CSV; "readme"
    // names no extension and is reported.
    SiteImport sjis = Read("ffftp-sjis.ini");
    sjis.evaluate(HostList());
    EXPECT_EQ(sjis.masterPassword(), SiteImport::MasterPassword::Default);
    // CSV is expected after the table's entries with Binary 0. Naming txt and htm must not add
    // second entries, since the count allows just one extra.
    ExpectCandidates(sjis, expected, {"CSV"}, {"txt", "htm"});
    EXPECT_EQ(
        sjis.notes(),
        QStringList{"テキストファイルの指定「readme」は拡張子（*.txt の形）でないため使いません"});

    // UTF-8, encrypted with the master password "Himitsu!"; the older Ascii list adds log.
    SiteImport utf8 = Read("ffftp-utf8.ini");
    utf8.evaluate(HostList(), QStringLiteral("Himitsu!"));
    EXPECT_EQ(utf8.masterPassword(), SiteImport::MasterPassword::Given);
    // True although the password was accepted: it does not mean that one is still to be given.
    EXPECT_TRUE(utf8.asksForMasterPassword());
    ExpectCandidates(utf8, expected, {"log"}, {"txt"});
}

TEST(SiteLists, FfftpAsksForTheMasterPasswordUntilTheRightOneIsGiven) {
    SiteImport import = Read("ffftp-utf8.ini");
    struct Step {
        const char* masterPassword;
        SiteImport::MasterPassword state;
        const char* firstHostState;
    };
    // All steps run on one SiteImport and their order matters: the last goes back to no password
    // after the right one, which shows that evaluate() works the states out anew. The second
    // differs from the right password only in the case of one letter.
    const std::vector<Step> steps = {
        {"", SiteImport::MasterPassword::Needed,
         "パスワードを読むには FFFTP のマスターパスワードが要ります"},
        {"himitsu!", SiteImport::MasterPassword::Wrong, "FFFTP のマスターパスワードが違います"},
        {"Himitsu!", SiteImport::MasterPassword::Given, kOk},
        {"", SiteImport::MasterPassword::Needed,
         "パスワードを読むには FFFTP のマスターパスワードが要ります"},
    };
    for (const Step& step : steps) {
        import.evaluate(HostList(), QString::fromUtf8(step.masterPassword));
        EXPECT_EQ(import.masterPassword(), step.state) << step.masterPassword;
        EXPECT_TRUE(import.asksForMasterPassword());
        EXPECT_EQ(import.candidates()[1].stateText(), QString::fromUtf8(step.firstHostState));
        // The anonymous host needs no password and stays importable throughout.
        EXPECT_EQ(import.candidates()[3].stateText(), QString::fromUtf8(kOk));
    }
}

TEST(SiteLists, HostsAlreadyThereMakeDuplicatesThatCanStillBeChosen) {
    HostList existing;
    // Same place as the sample's Top & plain: the host differs only in letter case, and the
    // different name does not count.
    existing.append(Host("前からある", "FTP.EXAMPLE.JP", "taro", "/home/ORKA GYM"));
    existing.append(Host("別フォルダー", "files.example.com", "hanako", "/pub"));
    SiteImport import = Read("sitemanager.xml");
    import.evaluate(existing);

    const auto& c = import.candidates();
    EXPECT_EQ(c[0].state, SiteCandidate::State::Duplicate);
    EXPECT_EQ(c[0].reason, QStringLiteral("重複しています（既にあるホスト「前からある」と同じ"
                                          "ホスト名・ユーザーID・初期ディレクトリー）"));
    // The next site at the same place duplicates the host already there, not the first
    // site, which is not imported by default.
    EXPECT_EQ(c[8].reason, c[0].reason);
    EXPECT_EQ(c[1].state, SiteCandidate::State::Importable) << "same host and user, other folder";

    // The user may still tick a duplicate; its record is built like any other.
    HostList chosen = import.records({0, 1});
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(FieldText(chosen[0].Password), "plain&pw");
    // Four sites are importable when no host exists yet; Top & plain has now become a duplicate,
    // and duplicates are left out here unless chosen by index as above.
    EXPECT_EQ(import.importableRecords().count(), 3);
    // Depends on the list passed in, not on this import: with two hosts there, 253 more fit, 255
    // in all.
    EXPECT_EQ(SiteImport::room(existing), 253);
}

TEST(SiteLists, ExportedHostsReadBackAsTheSameHosts) {
    HostList hosts;
    // The three hosts cover characters that XML must escape, Japanese text, a space in a folder
    // name, the root folder and no folder; the last two must not turn into each other.
    hosts.append(Host("社内 & <テスト>", "ftp.example.jp", "taro", "/home/ORKA GYM/資料"));
    hosts.append(Host("Root", "root.example.jp", "u", "/"));
    hosts.append(Host("No folder", "none.example.jp", "u", ""));
    Cp932::toField(hosts[0].LocalDirectry, QStringLiteral("C:\\受信\\社内"));
    StoreText(hosts[0].Password, "p\"w<&>");

    QStringList notes;
    const QByteArray xml = FileZillaWriter::write(hosts, true, &notes);
    EXPECT_TRUE(notes.isEmpty()) << notes.join('\n').toStdString();
    SiteList list;
    QString error;
    ASSERT_EQ(SiteListReader::read(xml, std::nullopt, &list, &error), SiteListReader::Result::Ok)
        << error.toStdString();
    SiteImport import(std::move(list));
    import.evaluate(HostList());
    const HostList again = import.importableRecords();
    ASSERT_EQ(again.count(), hosts.count());
    for (int i = 0; i < hosts.count(); ++i) {
        const HostBlock& a = hosts[i].block();
        const HostBlock& b = again[i].block();
        // Compares every byte of the block, also those after the end of a text and in fields this
        // test never sets, so the import must leave the same bytes there as NewHostRecord() and
        // the store functions.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(HostBlock)), 0) << FieldText(a.Name);
    }

    // Without the passwords there is no Pass element at all.
    const QByteArray hidden = FileZillaWriter::write(hosts, false, &notes);
    // Searching without the closing bracket also catches an element that carries attributes.
    EXPECT_FALSE(hidden.contains("<Pass")) << hidden.toStdString();
    EXPECT_TRUE(hidden.contains("<Logontype>1</Logontype>"));
    EXPECT_TRUE(hidden.contains("<Port>21</Port>"));
    // Each folder name follows its length in characters: home is 4, ORKA GYM is 8 with the space,
    // 資料 is 2 and not its 6 bytes in UTF-8.
    EXPECT_TRUE(hidden.contains("<RemoteDir>1 0 4 home 8 ORKA GYM 2 資料</RemoteDir>"))
        << hidden.toStdString();
}

TEST(SiteLists, ExportSaysWhatItCouldNotWriteExactly) {
    HostList hosts;
    hosts.append(Host("Relative", "a.example.jp", "u", "pub/files"));
    hosts.append(Host("Trailing", "b.example.jp", "u", "/pub//files/"));
    hosts.append(Host("Control", "c.example.jp", "u", "/pub"));
    StoreText(hosts[2].Name, "Con\x01trol");
    QStringList notes;
    const QByteArray xml = FileZillaWriter::write(hosts, false, &notes);
    // One note for each host, in list order. The first two lose or change only their folder; the
    // third is left out whole, which leaves two Server elements.
    EXPECT_EQ(
        notes,
        (QStringList{
            "「Relative」: 初期ディレクトリー「pub/files」は / で始まらないため書き出しません",
            "「Trailing」: 初期ディレクトリー「/pub//files/」を「/pub/files」として書き出しました",
            QStringLiteral("「Con\x01trol」: XML に書けない文字（制御文字など）があるため"
                           "書き出しません")}));
    EXPECT_EQ(xml.count("<Server>"), 2);
    // The empty parts from the double and the trailing slash are dropped, leaving pub (3) and
    // files (5).
    EXPECT_TRUE(xml.contains("<RemoteDir>1 0 3 pub 5 files</RemoteDir>"));
}
