// What the program's two data files (host data and layout settings) do at the edge of the
// disk: a save that fails at any step leaves the old file, only regular files are read or
// replaced, and nothing ever waits on a pipe or a device.
#include "FaultInjection.h"
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "LayoutSettingsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tpconf;
using namespace tpconf::test;

namespace {

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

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

mode_t FileMode(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(Name(path).constData(), &st), 0);
    return st.st_mode;
}

} // namespace

TEST(DataFileSafety, AFailedWriteSyncOrCloseKeepsTheOldFileAndSaysWhy) {
    // The fault hits the new file only; the old one is replaced by a rename at the very end.
    const struct {
        Fault fault;
        int reason;
    } faults[] = {
        {Fault::DiskFull, ENOSPC},
        {Fault::SyncFails, EIO},
        {Fault::CloseFails, EIO},
    };
    for (const Writer& writer : kWriters) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(writer.name) + ": " + std::strerror(f.reason));
            QTemporaryDir dir;
            const QString path = dir.filePath(writer.fileName);
            WriteBytes(path, "old bytes");
            QString error;
            bool saved = false;
            {
                const ScopedFault fault(f.fault, dir.path().toStdString());
                saved = writer.save(dir.path(), path, &error);
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(writer.fileName)) << error.toStdString();
            EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(std::strerror(f.reason))))
                << error.toStdString();
            EXPECT_EQ(ReadBytes(path), "old bytes");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{writer.fileName})
                << "no temporary file is left behind";
        }
    }
}

TEST(DataFileSafety, ASaveKeepsTheModeOfTheFileItReplaces) {
    // Also for the owner's missing write bit, which the super-user's rights would add.
    for (const Writer& writer : kWriters) {
        for (const mode_t mode : {0444, 0640, 0600, 0755}) {
            SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(mode));
            QTemporaryDir dir;
            const QString path = dir.filePath(writer.fileName);
            WriteBytes(path, "old bytes");
            ASSERT_EQ(::chmod(Name(path).constData(), mode), 0);
            QString error;
            ASSERT_TRUE(writer.save(dir.path(), path, &error)) << error.toStdString();
            EXPECT_NE(ReadBytes(path), "old bytes");
            EXPECT_EQ(FileMode(path) & 07777, mode);
        }
    }
}

TEST(DataFileSafety, OnlyRegularFilesAreReadOrReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(Name(fifo).constData(), 0600), 0);
    const QString socket = dir.filePath("socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Name(socket).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The super-user would replace even /dev/null if the check failed, so the device is a
    // node of its own here when it can be made; others cannot replace /dev/null anyway.
    QString device = dir.filePath("null");
    if (::mknod(Name(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_NE(::geteuid(), 0u) << "the super-user could not make a device node";
        device = QStringLiteral("/dev/null");
    }
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString linkToFifo = dir.filePath("link-to-fifo");
    ASSERT_EQ(::symlink(Name(fifo).constData(), Name(linkToFifo).constData()), 0);

    const struct {
        const char* name;
        QString path;
        const char* kind;
    } cases[] = {
        {"named pipe", fifo, "名前付きパイプ"},
        {"socket", socket, "ソケット"},
        {"device", device, "デバイス"},
        {"folder", folder, "フォルダー"},
        {"link to a named pipe", linkToFifo, "名前付きパイプ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const mode_t before = FileMode(c.path);
        const QString notRegular =
            QStringLiteral("通常のファイルではありません（%1）").arg(QString::fromUtf8(c.kind));

        HostList hosts;
        QString error;
        EXPECT_FALSE(HostDataFile::load(c.path, hosts, &error));
        EXPECT_EQ(error, QStringLiteral("ファイル「%1」を開けません: %2")
                             .arg(QFileInfo(c.path).fileName(), notRegular));
        EXPECT_FALSE(HostDataFile::save(c.path, OneHost(), &error));
        EXPECT_EQ(error, QStringLiteral("ファイル「%1」に保存できません: %2")
                             .arg(QFileInfo(c.path).fileName(), notRegular));

        // The layout file of that name is left aside with a message, and left in place.
        QTemporaryDir programFolder;
        const QString ini = programFolder.filePath(LayoutSettingsFile::kFileName);
        ASSERT_EQ(::symlink(Name(c.path).constData(), Name(ini).constData()), 0);
        const LayoutSettingsFile layout(programFolder.path());
        LayoutSettings settings;
        settings.values[3] = 7;
        EXPECT_FALSE(layout.read(settings, &error));
        EXPECT_EQ(error, QStringLiteral("TPConf.ini を読み込めません: %1").arg(notRegular));
        EXPECT_EQ(settings.values[3], 7);
        EXPECT_FALSE(layout.write(settings, &error));
        EXPECT_TRUE(error.endsWith(notRegular)) << error.toStdString();

        EXPECT_EQ(FileMode(c.path), before) << "still the same kind of file with the same mode";
    }
    ::close(sock);
}

TEST(DataFileSafety, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
    // Users who keep their files in a linked folder expect the file there to change.
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere/hosts.TPD");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    WriteBytes(target, "old bytes");
    ASSERT_EQ(::chmod(Name(target).constData(), 0640), 0);
    const QString link = dir.filePath("hosts.TPD");
    ASSERT_EQ(::symlink("elsewhere/hosts.TPD", Name(link).constData()), 0);

    QString error;
    ASSERT_TRUE(HostDataFile::save(link, OneHost(), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileMode(target) & 07777, 0640u);
    HostList hosts;
    ASSERT_TRUE(HostDataFile::load(target, hosts, &error)) << error.toStdString();
    EXPECT_EQ(FieldText(hosts[0].Name), "host");
}
