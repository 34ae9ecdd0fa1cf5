/*
 * Runs the built tpd program in a temporary folder and judges it by exit code, output and the
 * files it leaves, and calls the JSON reading and text conversion code directly for cases too many
 * or too fine for a process each. The program tests save a host data file, then send it through
 * check, export or import; the widest one pipes an export into an import and loads the result. The
 * direct tests feed the importer from memory and from files, expecting the same refusals, and hold
 * JsonText against Cp932. Each test has a folder of its own, so they share no files.
 */
#include "Cp932.h"
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "JsonImport.h"
#include "JsonInput.h"
#include "JsonText.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// Both streams are decoded as UTF-8, so messages can be compared with the Japanese literals below.
struct TpdRun {
    int exitCode;
    QString out;
    QString err;
};

class TpdTest : public ::testing::Test {
protected:
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so these are
    // static, as is the application itself. Only one instance may exist, hence the check before
    // making it.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_tpd";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) {
            static QCoreApplication app(argc, argv);
        }
    }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Starts the real executable with the fixture's folder as its working directory, so tests pass
    // bare file names and messages show them that way.
    TpdRun tpd(const QStringList& args) {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(TPD_PATH), args);
        // The limit is 60 seconds. A program that cannot be started fails here too; the test then
        // goes on with whatever the process object holds.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // `tpd export --reveal-passwords from | tpd import - -o to`
    void Pipe(const QString& from, const QString& to) {
        QProcess exporter;
        QProcess importer;
        exporter.setWorkingDirectory(dir_.path());
        importer.setWorkingDirectory(dir_.path());
        // Has to be set before either process starts. The exporter's output then goes straight to
        // the importer, so only its standard error can be read here.
        exporter.setStandardOutputProcess(&importer);
        // Passwords must be revealed: the importer refuses a host without a "password" member.
        exporter.start(QStringLiteral(TPD_PATH), {"export", "--reveal-passwords", from});
        importer.start(QStringLiteral(TPD_PATH), {"import", "-", "-o", to});
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(exporter.waitForFinished(60000) && importer.waitForFinished(60000));
        EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
        EXPECT_EQ(importer.exitCode(), 0) << importer.readAllStandardError().toStdString();
    }

    // One host with a Japanese name, a target file and the default extensions.
    void SaveSample(const QString& name) {
        HostList hosts;
        // The new record already holds the 21 default extensions that the check and export tests
        // count on.
        auto host = NewHostRecord();
        StoreText(host->Name, "\x83\x65\x83\x58\x83\x67"); // テスト in CP932
        StoreText(host->Host, "ftp.example.jp");
        StoreText(host->UserID, "user");
        StoreText(host->Password, "secret");
        host->AutoOpen = 1;
        host->TransMode = 7; // kept as stored, even outside 0..1
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, "a.lzh");
        file->FollowLinks = 1;
        host->Files.append(std::move(file));
        hosts.append(std::move(host));
        QString error;
        ASSERT_TRUE(HostDataFile::save(path(name), hosts, &error)) << error.toStdString();
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TpdTest, CheckSummarisesOrNamesTheDamage) {
    SaveSample("good.TPD");
    // Keeps only the first 500 bytes, which ends the file within its only host.
    WriteBytes(path("cut.TPD"), ReadBytes(path("good.TPD")).left(500));

    const TpdRun good = tpd({"check", "good.TPD"});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("good.TPD: ホスト 1 件、対象ファイル 1 件、拡張子 21 件\n"));

    const TpdRun cut = tpd({"check", "cut.TPD"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err.count('\n'), 1) << "one line";
    // The position named is 9, not 500 where the data ends.
    EXPECT_TRUE(cut.err.contains("cut.TPD") && cut.err.contains(QStringLiteral("バイト位置 9 ")))
        << cut.err.toStdString();

    const TpdRun missing = tpd({"check", "missing.TPD"});
    // A file that cannot be opened gives 2, while damage found in a readable one gives 1 above.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(MissingFileReason())) << missing.err.toStdString();

    // Wrong usage in four forms: no command, a command without its file, an unknown command, and
    // an import without -o.
    for (const QStringList& args : {QStringList{}, QStringList{"check"}, QStringList{"frobnicate"},
                                    QStringList{"import", "a.json", "b.TPD"}}) {
        EXPECT_EQ(tpd(args).exitCode, 2) << args.join(' ').toStdString();
    }
    EXPECT_EQ(tpd({"--help"}).exitCode, 0);
    EXPECT_EQ(tpd({"--version"}).out, QStringLiteral("tpd 1.0.0\n"));
}

TEST_F(TpdTest, ExportGivesTheDocumentedShapeAndHidesPasswords) {
    SaveSample("good.TPD");
    const TpdRun hidden = tpd({"export", "good.TPD"});
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err.toStdString();
    const QJsonObject host =
        QJsonDocument::fromJson(hidden.out.toUtf8()).object()["hosts"].toArray()[0].toObject();
    EXPECT_FALSE(host.contains("password"));
    EXPECT_EQ(host["name"].toString(), QStringLiteral("テスト"));
    EXPECT_EQ(host["trans_mode"].toInt(), 7);
    // Whole objects are compared, so an extra member, such as a companion with the stored bytes,
    // would fail.
    EXPECT_EQ(host["files"].toArray()[0].toObject(),
              (QJsonObject{{"file_name", "a.lzh"}, {"follow_links", 1}}));
    EXPECT_EQ(host["exts"].toArray()[0].toObject(),
              (QJsonObject{{"ext_name", "txt"}, {"binary", 0}, {"conv_off", 1}}));
    // keys() returns the names sorted, not in the order they were written. The list is complete,
    // so a new member in the export has to be added here.
    EXPECT_EQ(host.keys(), (QStringList{"auto_open", "exts", "files", "host", "init_directory",
                                        "local_directory", "name", "trans_mode", "user_id"}));

    // The option is accepted behind the file name as well; Pipe gives it in front.
    const TpdRun revealed = tpd({"export", "good.TPD", "--reveal-passwords"});
    // Looks for the raw text and so relies on compact JSON without a space behind the colon.
    EXPECT_TRUE(revealed.out.contains(QStringLiteral("\"password\":\"secret\"")));
}

TEST_F(TpdTest, ImportWritesWhatExportRead) {
    SaveSample("good.TPD");
    WriteBytes(path("hosts.json"), tpd({"export", "good.TPD", "--reveal-passwords"}).out.toUtf8());
    const TpdRun import = tpd({"import", "hosts.json", "-o", "copy.TPD"});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    // Same hosts; only the key and the scrambled password bytes may differ.
    EXPECT_EQ(tpd({"export", "copy.TPD", "--reveal-passwords"}).out,
              tpd({"export", "good.TPD", "--reveal-passwords"}).out);
    // Equal sizes show that no list entry or text grew or shrank on the way, without comparing the
    // bytes that may differ.
    EXPECT_EQ(ReadBytes(path("copy.TPD")).size(), ReadBytes(path("good.TPD")).size());
}

TEST_F(TpdTest, RefusedImportLeavesTheOutputFileAlone) {
    // Valid JSON whose host lacks the "host" member, so the refusal comes from the content and not
    // from the syntax.
    WriteBytes(path("bad.json"), R"({"hosts":[{"name":"x"}]})");
    WriteBytes(path("out.TPD"), "old bytes");
    const TpdRun run = tpd({"import", "bad.json", "-o", "out.TPD"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("hosts[0].host")) << run.err.toStdString();
    // The document is refused before the output is touched, so a bad import cannot cost the user
    // an existing file.
    EXPECT_EQ(ReadBytes(path("out.TPD")), "old bytes");
}

TEST(JsonImport, RefusalsNameTheJsonPath) {
    const QJsonObject file{{"file_name", "a"}, {"follow_links", 0}};
    const QJsonObject ext{{"ext_name", "txt"}, {"binary", 0}, {"conv_off", 1}};
    // A host that is accepted as it stands, shown at the end of the test. Each case changes one
    // member of it, so the refusal can only come from that change.
    const QJsonObject good{{"name", "n"},
                           {"host", "h"},
                           {"user_id", "u"},
                           {"password", "p"},
                           {"init_directory", ""},
                           {"auto_open", 0},
                           {"local_directory", "C:\\"},
                           {"trans_mode", 255},
                           {"files", QJsonArray{file}},
                           {"exts", QJsonArray{ext}}};
    // Returns the good host with one member set to `value`. An undefined value removes the member,
    // which is how a missing one is tested.
    auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject host = good;
        if (value.isUndefined()) {
            host.remove(key);
        } else {
            host[key] = value;
        }
        return host;
    };
    // Puts the changed extension behind an untouched one, so the path in the message has to say
    // exts[1].
    auto withExt = [&](const char* key, const QJsonValue& value) {
        QJsonObject e = ext;
        e[key] = value;
        return with("exts", QJsonArray{ext, e});
    };
    QJsonArray tooManyFiles;
    // One more than the 255 entries a list may hold.
    for (int i = 0; i < 256; ++i) {
        tooManyFiles.append(file);
    }

    struct Case {
        QJsonObject host;
        const char* messageStarts;
        const char* messageContains;
    };
    // Lengths are counted in Shift-JIS bytes, not characters: forty times U+3042 at two bytes each
    // makes the 80 in the message. The other limits are tried just past their edge: 16 bytes of
    // user ID where 15 fit, 256 in a field that ends at 255, and 96 bytes of extension name where
    // 95 fit.
    const std::vector<Case> cases = {
        {with("user_id", QString(16, 'u')), "hosts[1].user_id が長すぎます", "16 バイト"},
        {with("name", QString(40, QChar(0x3042))), "hosts[1].name が長すぎます", "80 バイト"},
        {with("host", QStringLiteral("\U0001F600")), "hosts[1].host に Shift-JIS", ""},
        {with("password", QJsonValue(QJsonValue::Undefined)), "hosts[1].password がありません",
         "--reveal-passwords"},
        {with("auto_open", 256), "hosts[1].auto_open は 0〜255", ""},
        {with("trans_mode", 1.5), "hosts[1].trans_mode は 0〜255", ""},
        {with("name", 3), "hosts[1].name は文字列", ""},
        {with("files", tooManyFiles), "hosts[1].files が 256 件", "255 件まで"},
        {withExt("binary", 2), "hosts[1].exts[1].binary は 0 か 1", ""},
        {withExt("conv_off", -1), "hosts[1].exts[1].conv_off は 0 か 1", ""},
        {withExt("ext_name", QString(96, 'e')), "hosts[1].exts[1].ext_name が長すぎます", "95"},
        {with("files", QJsonArray{QJsonObject{{"file_name", "a"}}}),
         "hosts[1].files[0].follow_links がありません", ""},
    };
    for (const Case& c : cases) {
        // The good host goes first, so the messages must count to hosts[1].
        const QByteArray json =
            QJsonDocument(QJsonObject{{"hosts", QJsonArray{good, c.host}}}).toJson();
        HostList hosts;
        QString error;
        EXPECT_FALSE(JsonImport::fromJson(json, hosts, &error)) << c.messageStarts;
        // The first host was fine, yet nothing of the document reaches the list: an import is
        // taken whole or not at all.
        EXPECT_EQ(hosts.count(), 0);
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.messageStarts)) &&
                    error.contains(QString::fromUtf8(c.messageContains)))
            << error.toStdString();
    }

    HostList hosts;
    QString error;
    EXPECT_FALSE(JsonImport::fromJson("{\"hosts\": [", hosts, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("JSON として読めません"))) << error.toStdString();
    // A top-level array is valid JSON but is refused, since the hosts are looked up in an object.
    EXPECT_FALSE(JsonImport::fromJson("[]", hosts, &error));
    EXPECT_TRUE(JsonImport::fromJson(
        QJsonDocument(QJsonObject{{"hosts", QJsonArray{good}}}).toJson(), hosts, &error))
        << error.toStdString();
    // The highest value comes back as 255 and not as a negative number, so the field is read as
    // unsigned.
    EXPECT_EQ(hosts[0].TransMode, 255);
}

namespace {

// Joins a host's six texts for one comparison. The NUL behind each keeps the borders: without it
// "ab" and "c" would equal "a" and "bc".
std::string Texts(const HostRecord& h) {
    std::string all;
    for (std::string_view text :
         {FieldText(h.Name), FieldText(h.Host), FieldText(h.UserID), FieldText(h.Password),
          FieldText(h.InitDirectry), FieldText(h.LocalDirectry)}) {
        all.append(text).push_back('\0');
    }
    return all;
}

// Random non-NUL bytes, as a damaged file or another program may have stored them.
template <std::size_t N> void StoreRandom(char (&field)[N], std::mt19937& random) {
    // The length runs from 0 to N - 1, so an empty text can occur and there is room for the
    // terminating NUL.
    std::string bytes(random() % N, '\0');
    for (char& c : bytes) {
        // random() % 255 is 0 to 254, so the bytes run from 1 to 255. A NUL would cut the text
        // short.
        c = static_cast<char>(1 + random() % 255);
    }
    ASSERT_TRUE(StoreText(field, bytes));
}

} // namespace

TEST_F(TpdTest, ExportThenImportKeepsEveryStoredByte) {
    // Every one- and two-byte sequence without a NUL: the 65,025 pairs fill the target
    // files of 255 hosts exactly, the 255 single bytes one host's extensions. The other
    // texts, passwords too, are random bytes.
    std::mt19937 random(20240611);
    HostList hosts;
    for (int h = 0; h < kMaxListItems; ++h) {
        // Not NewHostRecord: its default extensions would leave no room for the 255 that the first
        // host gets.
        auto host = std::make_unique<HostRecord>();
        // The generator starts from a fixed seed and is called in a fixed order, so each run
        // builds the same texts and a failure can be repeated.
        StoreRandom(host->Name, random);
        StoreRandom(host->Host, random);
        StoreRandom(host->UserID, random);
        StoreRandom(host->Password, random);
        StoreRandom(host->InitDirectry, random);
        StoreRandom(host->LocalDirectry, random);
        for (int i = 0; i < kMaxListItems; ++i) {
            auto file = std::make_unique<FileEntry>();
            // The host number gives the first byte and the file number the second: host 0, file 0
            // holds 01 01 and host 254, file 254 holds FF FF. That makes 255 × 255 = 65,025 pairs.
            const char pair[] = {static_cast<char>(1 + h), static_cast<char>(1 + i), 0};
            StoreText(file->FileName, pair);
            host->Files.append(std::move(file));
        }
        // The first host gets all 255 single bytes as extensions; three random ones are enough for
        // each of the others.
        for (int i = 0; i < (h == 0 ? kMaxListItems : 3); ++i) {
            auto ext = std::make_unique<ExtEntry>();
            if (h == 0) {
                const char single[] = {static_cast<char>(1 + i), 0};
                StoreText(ext->ExtName, single);
            } else {
                StoreRandom(ext->ExtName, random);
            }
            host->Exts.append(std::move(ext));
        }
        hosts.append(std::move(host));
    }
    QString error;
    ASSERT_TRUE(HostDataFile::save(path("all.TPD"), hosts, &error)) << error.toStdString();

    // Each text passes through JSON in both directions here, so bytes that are no proper CP932
    // have to survive as well.
    Pipe("all.TPD", "copy.TPD");

    HostList copy;
    ASSERT_TRUE(HostDataFile::load(path("copy.TPD"), copy, &error)) << error.toStdString();
    ASSERT_EQ(copy.count(), hosts.count());
    for (int h = 0; h < hosts.count(); ++h) {
        EXPECT_EQ(Texts(copy[h]), Texts(hosts[h])) << "host " << h;
        // The counts must match before the loop, which uses one index for both lists.
        ASSERT_EQ(copy[h].Files.count(), hosts[h].Files.count());
        for (int i = 0; i < hosts[h].Files.count(); ++i) {
            EXPECT_EQ(FieldText(copy[h].Files[i].FileName), FieldText(hosts[h].Files[i].FileName));
        }
        ASSERT_EQ(copy[h].Exts.count(), hosts[h].Exts.count());
        for (int i = 0; i < hosts[h].Exts.count(); ++i) {
            EXPECT_EQ(FieldText(copy[h].Exts[i].ExtName), FieldText(hosts[h].Exts[i].ExtName));
        }
    }
}

TEST_F(TpdTest, ExportAddsTheStoredBytesOnlyWhereTheTextLosesThem) {
    // One stored text, what the export should show for it, and the hex digits expected beside it.
    struct Case {
        const char* stored;
        const char* readable;
        const char* companion; // nullptr: none
    };
    // The companion appears when decoding the bytes and encoding the result does not give them
    // back. 82 A0 becomes あ and returns as 82 A0, so none is needed; 87 90 becomes ≒, which
    // returns as 81 E0, so "8790" is added.
    const std::vector<Case> cases = {
        {"\x82\xA0", "あ", nullptr},  {"C:\\tmp", "C:\\tmp", nullptr},
        {"\x87\x90", "≒", "8790"},    // Windows writes ≒ as 81E0
        {"\xED\x40", "纊", "ED40"},   // and 纊 as FA5C
        {"\x80", "\uFFFD", "80"},     // not CP932 at all
        {"a\x82", "a\uFFFD", "6182"}, // a lead byte without its second byte
    };
    HostList hosts;
    auto host = NewHostRecord();
    // Each case becomes one target file of the same host, so its index in the table is also its
    // index in the exported array.
    for (const Case& c : cases) {
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, c.stored);
        host->Files.append(std::move(file));
    }
    hosts.append(std::move(host));
    QString error;
    ASSERT_TRUE(HostDataFile::save(path("odd.TPD"), hosts, &error)) << error.toStdString();

    const TpdRun run = tpd({"export", "odd.TPD"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject exported =
        QJsonDocument::fromJson(run.out.toUtf8()).object()["hosts"].toArray()[0].toObject();
    const QJsonArray files = exported["files"].toArray();
    ASSERT_EQ(files.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QJsonObject file = files[static_cast<int>(i)].toObject();
        EXPECT_EQ(file["file_name"].toString(), QString::fromUtf8(cases[i].readable)) << i;
        // Without a companion both sides are empty strings: fromLatin1 turns a null pointer into
        // one, and so does toString for a missing member. The next line tells a missing member
        // from an empty one.
        EXPECT_EQ(file["file_name_cp932"].toString(), QString::fromLatin1(cases[i].companion)) << i;
        EXPECT_EQ(file.contains("file_name_cp932"), cases[i].companion != nullptr) << i;
    }
}

TEST_F(TpdTest, StreamFailuresGiveTheSystemsReason) {
    SaveSample("good.TPD");
    // These commands all write to standard output, the help text included, so each has to notice a
    // failed write.
    for (const QStringList& args :
         {QStringList{"check", "good.TPD"}, QStringList{"export", "good.TPD"},
          QStringList{"export-sites", "good.TPD", "--format", "filezilla"},
          QStringList{"--help"}}) {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        // On Linux, writing to /dev/full fails as if the disk were full.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(TPD_PATH), args);
        ASSERT_TRUE(process.waitForFinished(60000));
        // The input is good and only the output fails, so a script must not see success here. The
        // code is 2, as for other file errors.
        EXPECT_EQ(process.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("No space left on device"))
            << args.join(' ').toStdString();
    }

    // A folder opens but cannot be read: that is no refusal of the JSON.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.json"));
    const TpdRun folder = tpd({"import", "folder.json", "-o", "out.TPD"});
    // Exit code 2 and not the 1 of a refused document: the reading failed, and nothing is known
    // about the content.
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_TRUE(folder.err.contains("folder.json") && folder.err.contains(FolderAsFileReason()))
        << folder.err.toStdString();
}

TEST(JsonImport, CompanionsDuplicatesAndBrokenDocuments) {
    // The members of one complete host without the braces around them, as text, so that a case can
    // repeat a member or put it in a certain order. A QJsonObject could do neither.
    const QByteArray host = R"("name":"n","host":"h","user_id":"u","password":"p",)"
                            R"("init_directory":"","auto_open":0,"local_directory":"",)"
                            R"("trans_mode":0,"files":[{"file_name":"f","follow_links":0}],)"
                            R"("exts":[{"ext_name":"e","binary":0,"conv_off":0}])";
    // A document with one host whose members are changed by replacing `from` with `to`.
    auto changed = [&](const char* from, const char* to) {
        QByteArray members = host;
        // A search text that matches nothing would leave the document valid and the case would
        // test nothing, so that is reported by itself.
        EXPECT_TRUE(members.contains(from)) << from;
        // replace changes every match, so `from` has to be long enough to occur only once in the
        // members.
        return "{\"hosts\":[{" + members.replace(from, to) + "}]}";
    };
    struct Case {
        QByteArray json;
        const char* messageStarts;
    };
    // A companion must be whole pairs of hex digits without a NUL, fit the field and agree with
    // its text: "6D" is m and clashes with n, while "6" and "6G" are no pairs. Sixteen bytes are
    // one too many for the user ID, and there the companion is the one named. The 2000 nested
    // arrays are well formed but too deep. The document with a NUL is built with its length, 15,
    // since the literal would otherwise end at that NUL.
    const std::vector<Case> cases = {
        {changed(R"("name":"n")", R"("name":"n","name":"m")"), "hosts[0].name が 2 回"},
        {R"({"hosts":[],"hosts":[]})", "hosts が 2 回"},
        {changed(R"("binary":0)", R"("binary":0,"note":1,"note":[])"),
         "hosts[0].exts[0].note が 2 回"},
        {changed(R"("name":"n")", R"("name":"n","name_cp932":"6D")"),
         "hosts[0].name が hosts[0].name_cp932 のバイト列と合いません"},
        {changed(R"("file_name":"f")", R"("file_name":"f","file_name_cp932":"6")"),
         "hosts[0].files[0].file_name_cp932 は 16 進数"},
        {changed(R"("ext_name":"e")", R"("ext_name":"e","ext_name_cp932":"6G")"),
         "hosts[0].exts[0].ext_name_cp932 は 16 進数"},
        {changed(R"("name":"n")", R"("name":"n","name_cp932":"6E00")"),
         "hosts[0].name_cp932 に NUL"},
        {changed(
             R"("user_id":"u")",
             R"("user_id":"uuuuuuuuuuuuuuuu","user_id_cp932":"75757575757575757575757575757575")"),
         "hosts[0].user_id_cp932 が長すぎます"},
        {changed(R"("name":"n")", R"("name":"n","name_cp932":110)"),
         "hosts[0].name_cp932 は文字列"},
        {changed(R"("name":"n")", R"("name_cp932":"6E")"), "hosts[0].name がありません"},
        // Of two faults the first in member order is named.
        {changed(
             R"("name":"n","host":"h",)",
             R"("name":"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",)"),
         "hosts[0].name が長すぎます"},
        {QByteArray(2000, '[') + QByteArray(2000, ']'), "JSON として読めません"},
        {QByteArray("{\"hosts\":[]}\0{}", 15), "JSON として読めません"},
        // Not UTF-8: a stray byte, an overlong form, a surrogate, a cut sequence.
        {"{\"hosts\":[],\"note\":\"\xFF\"}", "JSON として読めません（20 バイト目）"},
        {"{\"hosts\":[],\"note\":\"\xC0\xAF\"}", "JSON として読めません（20 バイト目）"},
        {"{\"hosts\":[],\"note\":\"\xED\xA0\x80\"}", "JSON として読めません（20 バイト目）"},
        {"{\"hosts\":[],\"note\":\"\xE3\x81", "JSON として読めません（20 バイト目）"},
    };
    // Offsets count from 0. The text up to the opening quote of "note" is 20 bytes long, so in the
    // last four cases the faulty sequence starts at byte 20, and its first byte is the one
    // reported.
    for (const Case& c : cases) {
        HostList hosts;
        QString error;
        EXPECT_FALSE(JsonImport::fromJson(c.json, hosts, &error)) << c.messageStarts;
        EXPECT_EQ(hosts.count(), 0);
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.messageStarts))) << error.toStdString();
    }

    // The companion's bytes are stored, in either case of hex digits; unknown members and
    // members in any order are fine.
    HostList hosts;
    QString error;
    ASSERT_TRUE(JsonImport::fromJson(
        changed(R"("name":"n")", R"("name_cp932":"6e","note":{"a":[1]},"name":"n")"), hosts,
        &error))
        << error.toStdString();
    // "6e" came before "name" in the document, so the two are compared only once both are known,
    // whichever comes first.
    EXPECT_EQ(FieldText(hosts[0].Name), "n");
}

// Every refusal of the lexer is told in the program's words, with the byte it stopped at,
// the same from memory and from a file read in pieces.
TEST(JsonImport, SyntaxRefusalsAreInJapaneseWithTheirOffset) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QByteArray json;
        const char* message;
    };
    // A broken word is reported at the byte that breaks it: in [tru] the letters are bytes 10 to
    // 12 and the bracket is 13. A bad escape is reported at its backslash, byte 17, and a number
    // that is too large at its first digit, byte 16. A string that is never closed is reported at
    // the end of the input, byte 20.
    const std::vector<Case> cases = {
        {"", "（0 バイト目）: 中身がありません。"},
        {R"({"hosts":[]} x)", "（13 バイト目）: 最上位の値のあとに、まだ何か書かれています。"},
        {R"({"hosts":[tru]})", "（13 バイト目）: 値として読めない書き方です。"},
        {R"({"hosts":[],1:2})", "（12 バイト目）: オブジェクトのメンバー名（\"…\"）がありません。"},
        {R"({"hosts" []})", "（9 バイト目）: メンバー名のあとに「:」がありません。"},
        {R"({"hosts":[] "a":1})",
         "（12 バイト目）: オブジェクトの値のあとに「,」か「}」がありません。"},
        {R"({"hosts":[1 2]})", "（12 バイト目）: 配列の値のあとに「,」か「]」がありません。"},
        {R"({"hosts":[],"n":"\u12G4"})",
         "（17 バイト目）: 「\\u」のあとが 16 進数 4 桁ではありません。"},
        {R"({"hosts":[],"n":"\uD800x"})",
         "（17 バイト目）: 「\\u」で書いたサロゲートペアが正しくありません。"},
        {R"({"hosts":[],"n":"\q"})",
         "（17 バイト目）: 文字列に使えない文字があります（制御文字か、「\\」のあとの文字）。"},
        {R"({"hosts":[],"n":"abc)", "（20 バイト目）: 文字列を閉じる「\"」がありません。"},
        {"{\"hosts\":[],\"n\":\"a\x01\"}",
         "（18 バイト目）: 文字列に使えない文字があります（制御文字か、「\\」のあとの文字）。"},
        {R"({"hosts":[],"n":1e999})", "（16 バイト目）: 数が大きすぎます。"},
        {R"({"hosts":[],"n":1.})", "（18 バイト目）: 小数点のあとに数字がありません。"},
        {R"({"hosts":[],"n":1e})", "（18 バイト目）: 指数（e のあと）に数字がありません。"},
    };
    for (const Case& c : cases) {
        const QString expected =
            QStringLiteral("JSON として読めません") + QString::fromUtf8(c.message);
        HostList hosts;
        QString error;
        EXPECT_FALSE(JsonImport::fromJson(c.json, hosts, &error)) << c.message;
        // Compared in full, so both the offset and the wording must be right.
        EXPECT_EQ(error.toStdString(), expected.toStdString());

        const QString file = dir.filePath("in.json");
        WriteBytes(file, c.json);
        // A new input for each case, opened after the file has been rewritten, starts at offset 0
        // with nothing left over from the case before.
        JsonInput input;
        ASSERT_TRUE(input.open(file));
        QString streamed;
        EXPECT_FALSE(JsonImport::fromJson(input, hosts, &streamed));
        EXPECT_EQ(streamed.toStdString(), expected.toStdString());
        EXPECT_EQ(hosts.count(), 0);
    }
}

TEST(JsonInput, ReadsUtf8CutBetweenPiecesAndStopsAtWhatIsNot) {
    // The input is read in pieces of 256 KiB. A character cut by the end of a piece is
    // whole again in the next; bytes that are not UTF-8 are found at their offset.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 1 << 18 is 262,144 bytes, the 256 KiB of one piece.
    const int cut = 1 << 18;
    const QByteArray head = R"({"hosts":[],"note":")";
    // Head and filler together are one byte short of a piece, so the first byte a case adds is the
    // last of the first piece, at offset 262,143.
    const QByteArray filler(cut - 1 - head.size(), 'a');
    struct Case {
        QByteArray json;
        const char* messageStarts; // nullptr: read
    };
    // In the first case あ has one byte in the first piece and two in the next; in the second an
    // extra a fills the piece and the character starts the next one. The broken sequence in the
    // third is reported at its first byte, 262,143. In the last two, a, the quote and the brace
    // take 262,143 to 262,145, so the fault lies at 262,146: a sequence cut by the end of the
    // file, then a NUL behind the document.
    const std::vector<Case> cases = {
        {head + filler + "あ\"}", nullptr},
        {head + filler + "aあ\"}", nullptr},
        {head + filler + "\xE3\x81\"}", "JSON として読めません（262143 バイト目）"},
        {head + filler + "a\"}\xE3\x81", "JSON として読めません（262146 バイト目）"},
        {head + filler + QByteArray("a\"}\0", 4), "JSON として読めません（262146 バイト目）"},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath("in.json");
        WriteBytes(file, c.json);
        JsonInput input;
        ASSERT_TRUE(input.open(file));
        HostList hosts;
        QString error;
        // One comparison serves both kinds of case: reading must succeed exactly where no message
        // is expected.
        EXPECT_EQ(JsonImport::fromJson(input, hosts, &error), c.messageStarts == nullptr)
            << error.toStdString();
        if (c.messageStarts) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.messageStarts)))
                << error.toStdString();
        }
    }
}

TEST(JsonInput, TakesExactlyTheThreeByteSequencesOfUtf8) {
    // Every lead of a three-byte sequence with every pair of following bytes, between
    // whole characters: only a code point from U+0800 that is no surrogate is taken.
    const std::string before = "日";
    const std::string after = "本語x";
    // The leading character takes three bytes, so the three dots are bytes 3 to 5, the ones the
    // loops overwrite.
    std::string bytes = before + "..." + after;
    for (int lead = 0xE0; lead <= 0xEF; ++lead) {
        for (int second = 0; second < 0x100; ++second) {
            for (int third = 0; third < 0x100; ++third) {
                bytes[3] = static_cast<char>(lead);
                bytes[4] = static_cast<char>(second);
                bytes[5] = static_cast<char>(third);
                // A following byte must have the form 10xxxxxx.
                const bool continued = (second & 0xC0) == 0x80 && (third & 0xC0) == 0x80;
                // Takes four bits from the lead and six from each following byte: E3 81 82 gives
                // 0x3042. E0 80 80 gives 0, an overlong form, which the lower limit of 0x800 rules
                // out.
                const int code = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
                const bool valid =
                    continued && code >= 0x800 && !(code >= 0xD800 && code <= 0xDFFF);
                // The result is the length of the part at the front that is whole, valid UTF-8.
                const std::size_t taken = JsonInput::utf8Prefix(bytes.data(), bytes.size());
                // A good sequence lets all 13 bytes through. A bad one must stop right behind the
                // first character, at 3, and not inside the sequence.
                if (taken != (valid ? bytes.size() : before.size())) {
                    ADD_FAILURE() << std::hex << lead << ' ' << second << ' ' << third << ": "
                                  << std::dec << taken;
                    // Ends at the first fault, as there are more than a million combinations and a
                    // broken rule could report a great many of them.
                    return;
                }
            }
        }
    }
}

TEST(JsonText, AgreesWithCp932OnEveryCode) {
    // JsonText remembers what each code converts to; whatever it remembers must be what
    // Cp932 says, for every one- and two-byte code and every character up to U+FFFF.
    JsonText texts;
    // The bytes count as kept when Cp932 decodes them and encodes the text back to the same bytes.
    // decode of JsonText has to return exactly that answer, and its UTF-8 must be the same text
    // even where the bytes are not kept. The one JsonText serves all calls, so an entry spoiled by
    // an earlier code would show up later.
    auto check = [&](const std::string& bytes) {
        const QString text = Cp932::decode(bytes);
        std::string back;
        const bool keepsBytes = Cp932::encode(text, &back) && back == bytes;
        std::string utf8;
        EXPECT_EQ(texts.decode(bytes, &utf8), keepsBytes)
            << QByteArray::fromStdString(bytes).toHex().toStdString();
        EXPECT_EQ(QString::fromStdString(utf8), text)
            << QByteArray::fromStdString(bytes).toHex().toStdString();
    };
    for (int first = 1; first < 0x100; ++first) {
        check(std::string(1, static_cast<char>(first)));
        // The second byte starts at 0, so a lead byte followed by a NUL is covered as well. Many
        // of these pairs are two single-byte characters and not one code.
        for (int second = 0; second < 0x100; ++second) {
            check({static_cast<char>(first), static_cast<char>(second)});
        }
    }
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Half of a surrogate pair is no character and has no UTF-8 form of its own.
        if (QChar::isSurrogate(c)) {
            continue;
        }
        const QString text(QChar(static_cast<char16_t>(c)));
        std::string expected;
        // Tells whether Cp932 has a code for the character at all; `expected` is looked at only
        // when JsonText returns bytes.
        const bool held = Cp932::encode(text, &expected);
        std::string bytes;
        const QByteArray utf8 = text.toUtf8();
        // Where JsonText gives bytes they are Cp932's; where it gives none, Cp932 decides.
        if (texts.encode(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                         &bytes)) {
            EXPECT_TRUE(held) << std::hex << c;
            EXPECT_EQ(bytes, expected) << std::hex << c;
        } else {
            // Refusing is right only where Cp932 has no code either, so JsonText cannot pass by
            // giving up on characters it should know.
            EXPECT_FALSE(held) << std::hex << c;
        }
    }
}
