#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "JsonImport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

using namespace tpconf;
using namespace tpconf::test;

namespace {

struct TpdRun {
    int exitCode;
    QString out;
    QString err;
};

class TpdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_tpd";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) {
            static QCoreApplication app(argc, argv);
        }
    }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    TpdRun tpd(const QStringList& args) {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(TPD_PATH), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // One host with a Japanese name, a target file and the default extensions.
    void SaveSample(const QString& name) {
        HostList hosts;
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
    WriteBytes(path("cut.TPD"), ReadBytes(path("good.TPD")).left(500));

    const TpdRun good = tpd({"check", "good.TPD"});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("good.TPD: ホスト 1 件、対象ファイル 1 件、拡張子 21 件\n"));

    const TpdRun cut = tpd({"check", "cut.TPD"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err.count('\n'), 1) << "one line";
    EXPECT_TRUE(cut.err.contains("cut.TPD") && cut.err.contains(QStringLiteral("バイト位置 9 ")))
        << cut.err.toStdString();

    const TpdRun missing = tpd({"check", "missing.TPD"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("No such file")) << missing.err.toStdString();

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
    EXPECT_EQ(host["files"].toArray()[0].toObject(),
              (QJsonObject{{"file_name", "a.lzh"}, {"follow_links", 1}}));
    EXPECT_EQ(host["exts"].toArray()[0].toObject(),
              (QJsonObject{{"ext_name", "txt"}, {"binary", 0}, {"conv_off", 1}}));
    EXPECT_EQ(host.keys(), (QStringList{"auto_open", "exts", "files", "host", "init_directory",
                                        "local_directory", "name", "trans_mode", "user_id"}));

    const TpdRun revealed = tpd({"export", "good.TPD", "--reveal-passwords"});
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
    EXPECT_EQ(ReadBytes(path("copy.TPD")).size(), ReadBytes(path("good.TPD")).size());
}

TEST_F(TpdTest, RefusedImportLeavesTheOutputFileAlone) {
    WriteBytes(path("bad.json"), R"({"hosts":[{"name":"x"}]})");
    WriteBytes(path("out.TPD"), "old bytes");
    const TpdRun run = tpd({"import", "bad.json", "-o", "out.TPD"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("hosts[0].host")) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(path("out.TPD")), "old bytes");
}

TEST(JsonImport, RefusalsNameTheJsonPath) {
    const QJsonObject file{{"file_name", "a"}, {"follow_links", 0}};
    const QJsonObject ext{{"ext_name", "txt"}, {"binary", 0}, {"conv_off", 1}};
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
    auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject host = good;
        if (value.isUndefined()) {
            host.remove(key);
        } else {
            host[key] = value;
        }
        return host;
    };
    auto withExt = [&](const char* key, const QJsonValue& value) {
        QJsonObject e = ext;
        e[key] = value;
        return with("exts", QJsonArray{ext, e});
    };
    QJsonArray tooManyFiles;
    for (int i = 0; i < 256; ++i) {
        tooManyFiles.append(file);
    }

    struct Case {
        QJsonObject host;
        const char* messageStarts;
        const char* messageContains;
    };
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
        const QByteArray json =
            QJsonDocument(QJsonObject{{"hosts", QJsonArray{good, c.host}}}).toJson();
        HostList hosts;
        QString error;
        EXPECT_FALSE(JsonImport::fromJson(json, hosts, &error)) << c.messageStarts;
        EXPECT_EQ(hosts.count(), 0);
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.messageStarts)) &&
                    error.contains(QString::fromUtf8(c.messageContains)))
            << error.toStdString();
    }

    HostList hosts;
    QString error;
    EXPECT_FALSE(JsonImport::fromJson("{\"hosts\": [", hosts, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("JSON として読めません"))) << error.toStdString();
    EXPECT_FALSE(JsonImport::fromJson("[]", hosts, &error));
    EXPECT_TRUE(JsonImport::fromJson(
        QJsonDocument(QJsonObject{{"hosts", QJsonArray{good}}}).toJson(), hosts, &error))
        << error.toStdString();
    EXPECT_EQ(hosts[0].TransMode, 255);
}
