// The state folder: every file in it reached through the folder opened once, nothing in
// it followed, and a folder that is a link or open to others not used at all.
#include "PrivateFolder.h"
#include "FileBytes.h"
#include "SaveFaults.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// Nothing but the listed names in the folder: no temporary left behind.
QStringList Names(const PrivateFolder& folder) {
    QStringList names;
    for (const PrivateFolder::Entry& entry : folder.entries()) {
        names << entry.name;
    }
    names.sort();
    return names;
}

} // namespace

TEST(PrivateFolder, FilesAreWrittenReadAndTakenAwayInside) {
    QTemporaryDir dir;
    PrivateFolder folder;
    QString reason;
    ASSERT_TRUE(folder.open(dir.filePath("state/TPConf"), &reason)) << reason.toStdString();
    unsigned mode = 0;
    std::string why;
    if (FileMode(folder.path(), &mode, &why)) {
        EXPECT_EQ(mode & 0777, 0700u);
    }
    ASSERT_TRUE(folder.replace("a.TPD", QByteArray("first"), &reason)) << reason.toStdString();
    ASSERT_TRUE(folder.replace("a.TPD", QByteArray("second"), &reason)) << reason.toStdString();
    bool ownerOnly = false;
    ASSERT_TRUE(IsOwnerOnly(folder.filePath("a.TPD"), &ownerOnly, &why)) << why;
    EXPECT_TRUE(ownerOnly);
    QByteArray bytes;
    ASSERT_TRUE(folder.read("a.TPD", 100, &bytes, &reason)) << reason.toStdString();
    EXPECT_EQ(bytes, QByteArray("second"));
    EXPECT_FALSE(folder.read("a.TPD", 3, &bytes, &reason)) << "larger than asked for";
    EXPECT_EQ(Names(folder), QStringList{"a.TPD"});
    EXPECT_TRUE(folder.exists("a.TPD"));
    folder.remove("a.TPD");
    EXPECT_FALSE(folder.exists("a.TPD"));
    EXPECT_FALSE(folder.read("a.TPD", 100, &bytes, &reason));
}

// A planted link (to a file outside, or leading nowhere), a pipe or a folder at a name is
// neither read nor replaced nor followed: the write is refused with what it is, nothing
// outside is created or changed, and taking it away takes only the entry.
TEST(PrivateFolder, PlantedEntriesAreNeverFollowed) {
    QTemporaryDir dir;
    PrivateFolder folder;
    QString reason;
    ASSERT_TRUE(folder.open(dir.filePath("TPConf"), &reason)) << reason.toStdString();
    const QString victim = dir.filePath("victim.txt");
    const QString nowhere = dir.filePath("created-outside.json");
    WriteBytes(victim, "the user's own file");

    struct Planted {
        const char* name;
        std::function<bool(const QString& at, std::string* why)> plant;
        const char* kind;
    };
    const std::vector<Planted> cases = {
        {"recovery-1.TPD",
         [&](const QString& at, std::string* why) { return MakeSymbolicLink(victim, at, why); },
         "シンボリックリンク"},
        {"recovery-1.json",
         [&](const QString& at, std::string* why) { return MakeSymbolicLink(nowhere, at, why); },
         "シンボリックリンク"},
        {"recovery-2.TPD",
         [&](const QString& at, std::string* why) { return MakeNamedPipeFile(at, why); },
         "名前付きパイプ"},
        {"recovery-3.TPD", [&](const QString& at, std::string*) { return QDir().mkdir(at); },
         "フォルダー"},
    };
    int planted = 0;
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        if (!c.plant(folder.filePath(c.name), &why)) {
            std::cout << "not planted: " << why << "\n";
            continue;
        }
        ++planted;
        const QString expected =
            QStringLiteral("通常のファイルではありません（%1）").arg(QString::fromUtf8(c.kind));
        EXPECT_FALSE(folder.replace(c.name, QByteArray("hosts"), &reason));
        EXPECT_EQ(reason, expected);
        QByteArray bytes;
        EXPECT_FALSE(folder.read(c.name, 1000, &bytes, &reason)) << "never opened";
        EXPECT_EQ(reason, expected);
        EXPECT_TRUE(folder.exists(c.name));
        bool listed = false;
        for (const PrivateFolder::Entry& entry : folder.entries()) {
            if (entry.name == QLatin1String(c.name)) {
                listed = true;
                EXPECT_FALSE(entry.isRegular());
            }
        }
        EXPECT_TRUE(listed);
    }
    if (planted == 0) {
        GTEST_SKIP() << "this system makes none of these in a folder";
    }
    EXPECT_EQ(ReadBytes(victim), "the user's own file");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    for (const Planted& c : cases) {
        if (QFileInfo(folder.filePath(c.name)).isDir()) {
            continue;
        }
        folder.remove(c.name);
    }
    EXPECT_EQ(ReadBytes(victim), "the user's own file");
    EXPECT_TRUE(QFileInfo::exists(victim));
}

// A state folder that is a link, or that others may enter, is not used.
TEST(PrivateFolder, FolderThatIsALinkOrSharedIsNotUsed) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    std::string why;
    PrivateFolder folder;
    QString reason;
    if (MakeSymbolicLink(dir.filePath("elsewhere"), dir.filePath("linked"), &why)) {
        EXPECT_FALSE(folder.open(dir.filePath("linked"), &reason));
        EXPECT_EQ(reason, QStringLiteral("フォルダーがシンボリックリンクです"));
        EXPECT_FALSE(folder.isOpen());
        EXPECT_FALSE(folder.replace("a.TPD", QByteArray("x"), &reason));
        EXPECT_TRUE(QDir(dir.filePath("elsewhere")).isEmpty());
    } else {
        std::cout << "no link: " << why << "\n";
    }
    WriteBytes(dir.filePath("file"), "not a folder");
    EXPECT_FALSE(folder.open(dir.filePath("file"), &reason));

    ASSERT_TRUE(QDir().mkpath(dir.filePath("shared")));
    if (!SetFileMode(dir.filePath("shared"), 0755, &why)) {
        GTEST_SKIP() << why;
    }
    EXPECT_FALSE(folder.open(dir.filePath("shared"), &reason));
    EXPECT_EQ(reason, QStringLiteral("ほかのユーザーも使えるフォルダーです"));
    unsigned mode = 0;
    ASSERT_TRUE(FileMode(dir.filePath("shared"), &mode, &why));
    EXPECT_EQ(mode & 0777, 0755u) << "left as the user made it";
}

// Each step of a write can fail as a save's does; the old file stays, and no temporary.
TEST(PrivateFolder, FailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    PrivateFolder folder;
    QString reason;
    ASSERT_TRUE(folder.open(dir.filePath("TPConf"), &reason)) << reason.toStdString();
    ASSERT_TRUE(folder.replace("a.TPD", QByteArray("old bytes"), &reason));
    for (const auto step : {SaveFaults::Step::Write, SaveFaults::Step::Flush,
                            SaveFaults::Step::Close, SaveFaults::Step::Replace}) {
        const ScopedSaveFault fault(step, "a.TPD");
        EXPECT_FALSE(folder.replace("a.TPD", QByteArray("new bytes, longer"), &reason));
        EXPECT_EQ(reason, SaveFaults::reason(step));
        QByteArray bytes;
        ASSERT_TRUE(folder.read("a.TPD", 100, &bytes, &reason));
        EXPECT_EQ(bytes, QByteArray("old bytes"));
        EXPECT_EQ(Names(folder), QStringList{"a.TPD"});
    }
}
