/*
 * Runs the diff, show and merge commands of the tpd executable on small host data files and checks
 * exit codes, both output streams and the files written. The fixture's save writes the inputs into
 * a temporary folder, each under a new key, so equal hosts never rest on equal bytes. Through all
 * tests, 0 means no difference or a clean merge, 1 a difference or a conflict, and 2 trouble with
 * files or arguments. The last test has git call tpd itself, as text converter and as merge
 * driver.
 */
#include "ClassicRandom.h"
#include "Cp932.h"
#include "FileBytes.h"
#include "HostDataFile.h"
#include "KeyDrawer.h"
#include "SystemFiles.h"
#include "TpdProcess.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// A test names only what matters to it: {"Bravo", "/b"} still has the password "secret", and
// {"Alpha"} also the folder /pub. Two hosts written alike are therefore equal in every field.
struct WantedHost {
    const char* name;
    const char* folder = "/pub";
    const char* password = "secret";
};

class TpdCompareTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The command runs inside the temporary folder, so tests pass bare file names; path() gives
    // the full name for reads and writes made by the test itself.
    TpdRun tpd(const QStringList& args) {
        return RunTpd(QStringLiteral(TPD_PATH), dir_.path(), args);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Saves hosts with a target file each, each save under another key (a real save draws
    // its key from the clock's second, which two saves in a test share).
    void save(const QString& name, std::initializer_list<WantedHost> wanted,
              const std::function<void(HostList&)>& change = {}) {
        // The ASSERT macros below need a function that returns void, so save gives nothing back.
        HostList hosts;
        for (const WantedHost& one : wanted) {
            auto host = NewHostRecord();
            ASSERT_TRUE(Cp932::toField(host->Name, QString::fromUtf8(one.name)));
            ASSERT_TRUE(Cp932::toField(host->Host, QStringLiteral("ftp.example.jp")));
            ASSERT_TRUE(Cp932::toField(host->UserID, QStringLiteral("user")));
            ASSERT_TRUE(Cp932::toField(host->Password, QString::fromUtf8(one.password)));
            ASSERT_TRUE(Cp932::toField(host->InitDirectry, QString::fromUtf8(one.folder)));
            auto file = std::make_unique<FileEntry>();
            ASSERT_TRUE(Cp932::toField(file->FileName, QStringLiteral("日報.txt")));
            host->Files.append(std::move(file));
            hosts.append(std::move(host));
        }
        if (change) {
            change(hosts);
        }
        // Static, so the count goes on through all saves in the process: the first gets
        // 1700000001, the next 1700000002.
        static std::int64_t second = 1700000000;
        // The capture freezes this save's second, so the clock gives the same answer however often
        // it is asked.
        KeyDrawer keys([now = ++second] { return now; }, std::make_unique<ClassicRandom>());
        QString error;
        ASSERT_TRUE(HostDataFile::save(path(name), hosts, keys, &error)) << error.toStdString();
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TpdCompareTest, DiffComparesHostsNotBytes) {
    save("a.TPD", {{"Alpha"}, {"Bravo"}, {"Delta"}});
    save("same.TPD", {{"Alpha"}, {"Bravo"}, {"Delta"}});
    // If the bytes were equal, the exit code 0 below would not show that hosts are compared.
    ASSERT_NE(ReadBytes(path("a.TPD")), ReadBytes(path("same.TPD"))) << "another key";
    const TpdRun same = tpd({"diff", "a.TPD", "same.TPD"});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out, QString());

    // Against a.TPD, Bravo moves from 2 to 1 and gets a new folder and password, Delta goes and
    // Charlie comes. Alpha is pushed from 1 to 2 but gets no line, as Bravo's move already
    // accounts for the order.
    save("b.TPD", {{"Bravo", "/new", "changed"}, {"Alpha"}, {"Charlie"}});
    const TpdRun different = tpd({"diff", "a.TPD", "b.TPD"});
    EXPECT_EQ(different.exitCode, 1) << different.err.toStdString();
    EXPECT_EQ(different.out, QStringLiteral("並び順: Bravo 2 → 1\n"
                                            "変更: Bravo（パスワード、初期ディレクトリー）\n"
                                            "削除: Delta\n"
                                            "追加: Charlie\n"));
    // By default a changed password is named as a field, but its values stay out of the output.
    EXPECT_FALSE(different.out.contains(QStringLiteral("secret")));
    const TpdRun revealed = tpd({"diff", "--reveal-passwords", "a.TPD", "b.TPD"});
    EXPECT_TRUE(revealed.out.contains(QStringLiteral("パスワード: secret → changed")))
        << revealed.out.toStdString();

    // Here the option follows the files, while the call above puts it first; both orders must
    // work.
    const TpdRun json = tpd({"diff", "a.TPD", "b.TPD", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray changes = QJsonDocument::fromJson(json.out.toUtf8())["changes"].toArray();
    // One entry for each line of the text form, in the same order: move, change, deletion,
    // addition.
    ASSERT_EQ(changes.size(), 4);
    // The whole object is compared, so a password entry slipping in without --reveal-passwords
    // would fail here.
    EXPECT_EQ(changes[1].toObject(),
              (QJsonObject{{"change", "changed"},
                           {"fields", QJsonArray{"password", "init_directory"}},
                           {"host", "Bravo"},
                           {"list", "hosts"},
                           {"new_position", 1},
                           {"old_position", 2}}));
    // Charlie has no place in the old list, so there must be no old_position.
    EXPECT_EQ(
        changes[3].toObject(),
        (QJsonObject{
            {"change", "added"}, {"host", "Charlie"}, {"list", "hosts"}, {"new_position", 3}}));
    const QJsonObject password =
        QJsonDocument::fromJson(tpd({"diff", "a.TPD", "b.TPD", "--json", "--reveal-passwords"})
                                    .out.toUtf8())["changes"][1]["password"]
            .toObject();
    EXPECT_EQ(password, (QJsonObject{{"new", "changed"}, {"old", "secret"}}));
}

TEST_F(TpdCompareTest, DiffTroubleIsSaidAsCheckSaysIt) {
    save("a.TPD", {{"Alpha"}});
    // The first 300 bytes of a good file make one that exists but cannot be read as a host list.
    WriteBytes(path("cut.TPD"), ReadBytes(path("a.TPD")).left(300));
    const TpdRun cut = tpd({"diff", "a.TPD", "cut.TPD"});
    EXPECT_EQ(cut.exitCode, 2);
    // Both commands must word the trouble alike, so the expected text is taken from check and not
    // written out here.
    EXPECT_EQ(cut.err, tpd({"check", "cut.TPD"}).err);
    EXPECT_EQ(cut.out, QString());

    const TpdRun missing = tpd({"diff", "missing.TPD", "a.TPD"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(MissingFileReason())) << missing.err.toStdString();

    // One file too few, one too many, an unknown option, no file at all, and a merge without -o.
    // As a.TPD is readable, only the arguments can cause the exit code 2.
    for (const QStringList& args :
         {QStringList{"diff", "a.TPD"}, QStringList{"diff", "a.TPD", "a.TPD", "a.TPD"},
          QStringList{"diff", "a.TPD", "a.TPD", "--frobnicate"}, QStringList{"show"},
          QStringList{"merge", "a.TPD", "a.TPD", "a.TPD"}}) {
        EXPECT_EQ(tpd(args).exitCode, 2) << args.join(' ').toStdString();
    }
}

TEST_F(TpdCompareTest, ShowIsTheSameUnderAnotherKeyAndMasksPasswords) {
    save("a.TPD", {{"Alpha"}, {"ブラボー", "/", "ひみつ"}});
    save("b.TPD", {{"Alpha"}, {"ブラボー", "/", "ひみつ"}});
    const TpdRun a = tpd({"show", "a.TPD"});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    // The two files differ in their key, so the text must not depend on it. The git test below
    // relies on this.
    EXPECT_EQ(a.out, tpd({"show", "b.TPD"}).out);
    EXPECT_FALSE(a.out.contains(QStringLiteral("secret")) ||
                 a.out.contains(QStringLiteral("ひみつ")));
    EXPECT_TRUE(
        tpd({"show", "a.TPD", "--reveal-passwords"}).out.contains(QStringLiteral("ひみつ")));

    // Every line names its host, so that a hunk reads on its own.
    const QStringList lines = a.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines[0], QStringLiteral("ホスト 2 件"));
    EXPECT_EQ(lines[1], QStringLiteral("ホスト 1「Alpha」"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  「ブラボー」初期ディレクトリー: /")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  「ブラボー」パスワード: ********")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("  「ブラボー」対象ファイル: 日報.txt（シンボリックリンクを無視する）")));
    // The first line is the count of hosts and belongs to no single one, so it is left out.
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(line.contains(QStringLiteral("「Alpha」")) ||
                    line.contains(QStringLiteral("「ブラボー」")))
            << line.toStdString();
    }
}

TEST_F(TpdCompareTest, MergeWritesOursForConflictsAndNamesThem) {
    save("base.TPD", {{"Alpha"}, {"Bravo"}});
    save("ours.TPD", {{"Alpha", "/ours", "mine"}, {"Bravo"}});
    // Both sides change Alpha's password and folder, which is the conflict. Only this side touches
    // Bravo and adds Charlie, so those two changes must go through.
    save("theirs.TPD", {{"Alpha", "/theirs", "theirs"}, {"Bravo", "/b"}, {"Charlie"}});
    const TpdRun conflict = tpd({"merge", "base.TPD", "ours.TPD", "theirs.TPD", "-o", "out.TPD"});
    EXPECT_EQ(conflict.exitCode, 1);
    EXPECT_TRUE(conflict.err.contains(
        QStringLiteral("tpd: 衝突: Alpha（パスワード、初期ディレクトリー）: ")))
        << conflict.err.toStdString();
    // The word "theirs" alone would also match the file name theirs.TPD, so it is looked for at
    // the end of a line.
    EXPECT_FALSE(conflict.err.contains(QStringLiteral("mine")) ||
                 conflict.err.contains(QStringLiteral("theirs\n")));
    // A conflict still writes a full list: Alpha as in ours, with Bravo's new folder and Charlie
    // taken from theirs.
    save("expected.TPD", {{"Alpha", "/ours", "mine"}, {"Bravo", "/b"}, {"Charlie"}});
    EXPECT_EQ(tpd({"diff", "expected.TPD", "out.TPD"}).exitCode, 0);
    bool ownerOnly = false;
    std::string why;
    ASSERT_TRUE(IsOwnerOnly(path("out.TPD"), &ownerOnly, &why)) << why;
    // The merged file holds passwords, so access for the owner alone is part of the result.
    EXPECT_TRUE(ownerOnly);

    // With base in the place of ours, only one side has changes, so the result must equal theirs.
    // It also replaces the out.TPD of the merge before.
    const TpdRun clean = tpd({"merge", "base.TPD", "base.TPD", "theirs.TPD", "-o", "out.TPD"});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_EQ(clean.err, QString());
    EXPECT_EQ(tpd({"diff", "theirs.TPD", "out.TPD"}).exitCode, 0);

    // Trouble leaves OUT as it was.
    const QByteArray before = ReadBytes(path("out.TPD"));
    WriteBytes(path("cut.TPD"), ReadBytes(path("theirs.TPD")).left(300));
    const TpdRun cut = tpd({"merge", "base.TPD", "ours.TPD", "cut.TPD", "-o", "out.TPD"});
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("cut.TPD"))) << cut.err.toStdString();
    EXPECT_EQ(tpd({"merge", "base.TPD", "missing.TPD", "theirs.TPD", "-o", "out.TPD"}).exitCode, 2);
    // One check for both failed runs above, the cut file and the missing one.
    EXPECT_EQ(ReadBytes(path("out.TPD")), before);
}

namespace {

// A repository of its own, with no configuration from the machine or the user.
class GitRepository {
public:
    // Git looks for the user's settings under HOME and XDG_CONFIG_HOME, which now lead to the test
    // folder. A tpd started by git inherits the same environment.
    explicit GitRepository(const QString& folder) : folder_(folder) {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), folder);
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        environment_.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    }

    TpdRun git(const QStringList& args) {
        QProcess process;
        process.setWorkingDirectory(folder_);
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral("git"), args);
        EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // For steps that have to succeed; tests call git() directly when the output or a failure is
    // what they look at.
    void ok(const QStringList& args) {
        const TpdRun run = git(args);
        EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString() << ": " << run.err.toStdString();
    }

private:
    QString folder_;
    QProcessEnvironment environment_;
};

} // namespace

TEST_F(TpdCompareTest, GitShowsAndMergesHostListsThroughTpd) {
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty()) {
        GTEST_SKIP() << "git is not installed here";
    }
    GitRepository repo(dir_.path());
    // Git hands these commands to a shell, so the quotes keep a path with spaces in one piece.
    const QString tpdCommand = QStringLiteral("\"%1\"").arg(QStringLiteral(TPD_PATH));
    repo.ok({"init", "-q", "-b", "main"});
    repo.ok({"config", "user.name", "Test"});
    repo.ok({"config", "user.email", "test@example.jp"});
    repo.ok({"config", "diff.tpd.textconv", tpdCommand + " show"});
    repo.ok({"config", "merge.tpd.name", "tpd host lists"});
    // Git fills in the base for %O, ours for %A and theirs for %B, and takes the result from %A,
    // so the output replaces the ours input. An exit code of 1 tells git of a conflict.
    repo.ok({"config", "merge.tpd.driver", tpdCommand + " merge %O %A %B -o %A"});
    // This ties the files to the two settings above; without it git would call tpd neither for
    // diffs nor for merges.
    WriteBytes(path(".gitattributes"), "*.TPD diff=tpd merge=tpd\n");
    save("hosts.TPD", {{"Alpha"}, {"Bravo"}});
    repo.ok({"add", "."});
    repo.ok({"commit", "-q", "-m", "base"});

    // The same hosts under another key, and a password alone, show nothing.
    save("hosts.TPD", {{"Alpha", "/pub", "other"}, {"Bravo"}});
    // Detail lines of show start with two spaces, so an added one begins with "+ ". The +++ line
    // of the diff header does not match.
    EXPECT_EQ(repo.git({"diff", "--", "hosts.TPD"}).out.count(QStringLiteral("\n+ ")), 0);
    // The stored bytes do differ, but both texts show the password as ********, so there is no
    // hunk.
    EXPECT_FALSE(repo.git({"diff"}).out.contains(QStringLiteral("@@")));
    save("hosts.TPD", {{"Alpha"}, {"Bravo", "/new"}});
    const QString diff = repo.git({"diff"}).out;
    EXPECT_TRUE(diff.contains(QStringLiteral("\n-  「Bravo」初期ディレクトリー: /pub\n"
                                             "+  「Bravo」初期ディレクトリー: /new\n")))
        << diff.toStdString();
    // Puts the committed list back, so that the edit to Bravo does not travel to the new branch.
    repo.ok({"checkout", "-q", "--", "hosts.TPD"});

    // Their branch changes Alpha and adds Charlie; ours changes Bravo: a clean merge.
    repo.ok({"checkout", "-q", "-b", "theirs"});
    save("hosts.TPD", {{"Alpha", "/a"}, {"Bravo"}, {"Charlie"}});
    repo.ok({"commit", "-q", "-am", "theirs"});
    repo.ok({"checkout", "-q", "main"});
    save("hosts.TPD", {{"Alpha"}, {"Bravo", "/b"}});
    repo.ok({"commit", "-q", "-am", "ours"});
    // Both branches have a commit of their own on the same file, so git cannot fast-forward and
    // has to call the driver.
    repo.ok({"merge", "-q", "--no-edit", "theirs"});
    save("expected.TPD", {{"Alpha", "/a"}, {"Bravo", "/b"}, {"Charlie"}});
    EXPECT_EQ(tpd({"diff", "expected.TPD", "hosts.TPD"}).exitCode, 0);

    // Both change Alpha's folder: a conflict, named, with ours kept.
    repo.ok({"checkout", "-q", "theirs"});
    save("hosts.TPD", {{"Alpha", "/theirs"}, {"Bravo"}, {"Charlie"}});
    repo.ok({"commit", "-q", "-am", "theirs again"});
    repo.ok({"checkout", "-q", "main"});
    // The common ancestor is now the first commit on theirs, with /a for Alpha and /pub for Bravo.
    // Alpha differs on both sides, Bravo on this one alone, so just Alpha conflicts.
    save("hosts.TPD", {{"Alpha", "/ours"}, {"Bravo", "/b"}, {"Charlie"}});
    repo.ok({"commit", "-q", "-am", "ours again"});
    const TpdRun merge = repo.git({"merge", "--no-edit", "theirs"});
    EXPECT_NE(merge.exitCode, 0);
    // Both streams are searched together, so the test does not depend on which one carries the
    // driver's message.
    EXPECT_TRUE(
        (merge.out + merge.err).contains(QStringLiteral("衝突: Alpha（初期ディレクトリー）")))
        << merge.out.toStdString() << merge.err.toStdString();
    save("expected.TPD", {{"Alpha", "/ours"}, {"Bravo", "/b"}, {"Charlie"}});
    // The working file is still a readable host list with ours for Alpha, not a text with conflict
    // markers.
    EXPECT_EQ(tpd({"diff", "expected.TPD", "hosts.TPD"}).exitCode, 0);
}
