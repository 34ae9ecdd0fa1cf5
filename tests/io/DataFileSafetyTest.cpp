// What the program's two data files (host data and layout settings) do at the edge of the
// disk: a save that fails at any step leaves the old file, only regular files are read or
// replaced, and nothing ever waits on a pipe or a device.
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "LayoutSettingsFile.h"
#include "RegularFile.h"
#include "SaveFaults.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace tpconf;
using namespace tpconf::test;

namespace {

HostList OneHost() {
    HostList hosts;
    auto host = NewHostRecord();
    StoreText(host->Name, "host");
    StoreText(host->Password, "secret");
    hosts.append(std::move(host));
    return hosts;
}

struct Writer {
    const char* name;
    // Saves into `folder` (the layout file's name there is fixed); the error, if any.
    std::function<bool(const QString& folder, const QString& path, QString* error)> save;
    const char* fileName;
};

const Writer kWriters[] = {
    {"host data file",
     [](const QString&, const QString& path, QString* error) {
         return HostDataFile::save(path, OneHost(), error);
     },
     "hosts.TPD"},
    {"layout settings file",
     [](const QString& folder, const QString&, QString* error) {
         LayoutSettings settings;
         settings.values[0] = 123;
         return LayoutSettingsFile(folder).write(settings, error);
     },
     "TPConf.ini"},
};

// Every file in the folder, hidden ones included.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(DataFileSafety, AFailedWriteFlushCloseOrReplaceKeepsTheOldFileAndSaysWhy) {
    // The fault hits the new file only; the old one is replaced in one step at the very end.
    const struct {
        const char* name;
        SaveFaults::Step step;
    } faults[] = {
        {"disk full", SaveFaults::Step::Write},
        {"flush fails", SaveFaults::Step::Flush},
        {"close fails", SaveFaults::Step::Close},
        {"replace refused", SaveFaults::Step::Replace},
    };
    for (const Writer& writer : kWriters) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(writer.name) + ": " + f.name);
            QTemporaryDir dir;
            const QString path = dir.filePath(writer.fileName);
            WriteBytes(path, "old bytes");
            QString error;
            bool saved = false;
            {
                const ScopedSaveFault fault(f.step, dir.path());
                saved = writer.save(dir.path(), path, &error);
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(writer.fileName)) << error.toStdString();
            EXPECT_FALSE(SaveFaults::reason(f.step).isEmpty());
            EXPECT_TRUE(error.endsWith(SaveFaults::reason(f.step))) << error.toStdString();
            EXPECT_EQ(ReadBytes(path), "old bytes");
            EXPECT_EQ(FilesIn(dir.path()), QStringList{writer.fileName})
                << "no temporary file is left behind";
        }
    }
}

TEST(DataFileSafety, ASaveKeepsTheModeOfTheFileItReplaces) {
    // Also for the owner's missing write bit, which the super-user's rights would add.
    for (const Writer& writer : kWriters) {
        for (const unsigned mode : {0444u, 0640u, 0600u, 0755u}) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(mode));
            QTemporaryDir dir;
            const QString path = dir.filePath(writer.fileName);
            WriteBytes(path, "old bytes");
            std::string why;
            if (!SetFileMode(path, mode, &why)) {
                GTEST_SKIP() << why;
            }
            QString error;
            ASSERT_TRUE(writer.save(dir.path(), path, &error)) << error.toStdString();
            EXPECT_NE(ReadBytes(path), "old bytes");
            unsigned after = 0;
            ASSERT_TRUE(FileMode(path, &after, &why)) << why;
            EXPECT_EQ(after, mode);
            EXPECT_EQ(FilesIn(dir.path()), QStringList{writer.fileName});
        }
    }
}

TEST(DataFileSafety, AReadOnlyFileIsRefusedWithTheReason) {
    // Windows would refuse the replace at the very end; the user is told why at once.
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(writer.fileName);
        WriteBytes(path, "old bytes");
        std::string why;
        if (!SetReadOnlyAttribute(path, &why)) {
            GTEST_SKIP() << why;
        }
        QString error;
        EXPECT_FALSE(writer.save(dir.path(), path, &error));
        EXPECT_TRUE(error.endsWith(QStringLiteral("読み取り専用のファイルです")))
            << error.toStdString();
        EXPECT_EQ(ReadBytes(path), "old bytes");
        EXPECT_EQ(FilesIn(dir.path()), QStringList{writer.fileName});
    }
}

TEST(DataFileSafety, OnlyRegularFilesAreReadOrReplaced) {
    QTemporaryDir dir;
    const SpecialFiles special(dir.path());
    ASSERT_EQ(special.problem(), "");
    for (const SpecialFiles::File& c : special.files()) {
        SCOPED_TRACE(c.name);
        unsigned modeBefore = 0;
        std::string why;
        const bool hasMode = FileMode(c.path, &modeBefore, &why);
        const QString notRegular = QStringLiteral("通常のファイルではありません（%1）").arg(c.kind);

        HostList hosts;
        QString error;
        EXPECT_FALSE(HostDataFile::load(c.path, hosts, &error));
        EXPECT_EQ(error, QStringLiteral("ファイル「%1」を開けません: %2")
                             .arg(QFileInfo(c.path).fileName(), notRegular));
        EXPECT_FALSE(HostDataFile::save(c.path, OneHost(), &error));
        EXPECT_EQ(error, QStringLiteral("ファイル「%1」に保存できません: %2")
                             .arg(QFileInfo(c.path).fileName(), notRegular));

        // The layout file of that name is left aside with a message, and left in place.
        // (A link can lead to what lives in a folder; Windows' devices live in none.)
        QTemporaryDir programFolder;
        const QString ini = programFolder.filePath(LayoutSettingsFile::kFileName);
        if (c.path.startsWith(dir.path()) && MakeSymbolicLink(c.path, ini, &why)) {
            const LayoutSettingsFile layout(programFolder.path());
            LayoutSettings settings;
            settings.values[3] = 7;
            EXPECT_FALSE(layout.read(settings, &error));
            EXPECT_EQ(error, QStringLiteral("TPConf.ini を読み込めません: %1").arg(notRegular));
            EXPECT_EQ(settings.values[3], 7);
            EXPECT_FALSE(layout.write(settings, &error));
            EXPECT_TRUE(error.endsWith(notRegular)) << error.toStdString();
        }

        unsigned modeAfter = 0;
        if (hasMode && FileMode(c.path, &modeAfter, &why)) {
            EXPECT_EQ(modeAfter, modeBefore) << "still the same kind of file with the same mode";
        }
    }
    EXPECT_EQ(FilesIn(dir.path()).filter(QStringLiteral(".tmp")), QStringList{});
}

TEST(DataFileSafety, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
    // Users who keep their files in a linked folder expect the file there to change.
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere/hosts.TPD");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    WriteBytes(target, "old bytes");
    std::string why;
    const bool hasModes = SetFileMode(target, 0640, &why);
    const QString link = dir.filePath("hosts.TPD");
    if (!MakeSymbolicLink(target, link, &why)) {
        GTEST_SKIP() << why;
    }

    QString error;
    ASSERT_TRUE(HostDataFile::save(link, OneHost(), &error)) << error.toStdString();
    EXPECT_TRUE(RegularFile::sameFile(link, target)) << "the link still leads to the file";
    unsigned mode = 0;
    if (hasModes && FileMode(target, &mode, &why)) {
        EXPECT_EQ(mode, 0640u);
    }
    HostList hosts;
    ASSERT_TRUE(HostDataFile::load(target, hosts, &error)) << error.toStdString();
    EXPECT_EQ(FieldText(hosts[0].Name), "host");
}

TEST(DataFileSafety, DeepFoldersWithJapaneseNamesAreReadAndReplaced) {
    // Past Windows' old 260-character limit, in a folder named in Japanese.
    QTemporaryDir dir;
    QString folder = dir.path();
    for (int i = 0; folder.size() < 300; ++i) {
        folder += QStringLiteral("/ダウンロード設定フォルダー%1").arg(i);
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ホスト一覧.TPD");
    QString error;
    ASSERT_TRUE(HostDataFile::save(path, OneHost(), &error)) << error.toStdString();
    ASSERT_TRUE(HostDataFile::save(path, OneHost(), &error)) << error.toStdString();
    HostList hosts;
    ASSERT_TRUE(HostDataFile::load(path, hosts, &error)) << error.toStdString();
    EXPECT_EQ(FieldText(hosts[0].Name), "host");
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("ホスト一覧.TPD")});
}
