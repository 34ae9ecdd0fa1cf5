/*
 * Drives a VersionStore over real files in a temporary folder and checks what it keeps, lists,
 * reads back and refuses. A test writes the data file, hands it to keepFile with a chosen UTC
 * time, then lists the versions or looks straight into the key folder under history. No test
 * creates that folder by hand, so those that plant files in it keep one version first. Checks that
 * need symbolic links or file modes are skipped where the system helper reports that it cannot
 * provide them.
 */
#include "VersionStore.h"
#include "HostDataFile.h"
#include "PrivateFolder.h"
#include "SystemFiles.h"
#include "SystemFolders.h"
#include "VersionName.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace tpconf;
using namespace tpconf::test;

namespace {

long long utc(int y, int m, int d, int h = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone::utc()).toSecsSinceEpoch();
}

class VersionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        state_ = dir_.filePath("state");
        file_ = dir_.filePath("hosts.TPD");
    }

    // An empty path means the fixture's own data file. WriteOnly truncates, so each call replaces
    // the whole content, and QFile closes as it goes out of scope, so the bytes are on disk before
    // the store reads them. A failed ASSERT here ends only this helper, not the test that called
    // it.
    void writeFile(const QByteArray& bytes, const QString& path = QString()) {
        QFile f(path.isEmpty() ? file_ : path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString keyFolder() const { return state_ + "/history/" + VersionStore::folderKey(file_); }

    // EXPECT rather than ASSERT, because gtest's fatal checks can only be used in functions that
    // return void. After a failed listing the caller goes on with whatever was filled in.
    std::vector<VersionStore::Version> versions(VersionStore& store) {
        std::vector<VersionStore::Version> out;
        QString reason;
        EXPECT_TRUE(store.versions(file_, &out, &reason)) << reason.toStdString();
        return out;
    }

    QTemporaryDir dir_;
    // Only a path: SetUp does not create the folder, so the first listing in a test starts from no
    // history.
    QString state_;
    QString file_;
};

TEST_F(VersionStoreTest, KeepsEachNewStateOnceNewestFirst) {
    VersionStore store(state_);
    EXPECT_TRUE(versions(store).empty());

    QString reason;
    writeFile("first");
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 9), &reason))
        << reason.toStdString();
    writeFile("second");
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 10), &reason));
    // The same bytes again, later: kept once.
    writeFile("first");
    // The third keep reports success but adds nothing. The version from 9:00 stays under its old
    // time, so the list is 10:00 then 9:00, with no entry for 11:00.
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 11), &reason));

    const auto kept = versions(store);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].keptAt, utc(2026, 12, 18, 10));
    EXPECT_EQ(kept[1].keptAt, utc(2026, 12, 18, 9));
    EXPECT_EQ(kept[1].name, VersionName::of(utc(2026, 12, 18, 9), "first").fileName());
    QByteArray bytes;
    ASSERT_TRUE(store.read(file_, kept[1].name, &bytes, &reason));
    EXPECT_EQ(bytes, QByteArray("first"));

    // The folder names the file it keeps.
    QFile json(keyFolder() + "/file.json");
    // JSON writes each backslash as two, so a native Windows path has to be doubled before it can
    // be found in the raw text. Elsewhere the path has no backslashes and is searched for as it
    // is.
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        json.readAll().contains(QDir::toNativeSeparators(file_).toUtf8().replace("\\", "\\\\")));
}

TEST_F(VersionStoreTest, FoldersAndVersionsAreTheOwnersAlone) {
    VersionStore store(state_);
    writeFile("bytes");
    QString reason;
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18), &reason));
    const auto kept = versions(store);
    ASSERT_EQ(kept.size(), 1u);
    for (const QString& path : {kept[0].path, keyFolder() + "/file.json"}) {
        bool ownerOnly = false;
        std::string why;
        ASSERT_TRUE(IsOwnerOnly(path, &ownerOnly, &why)) << why;
        EXPECT_TRUE(ownerOnly) << path.toStdString();
    }
    // From here on the check is about mode bits. The owner-only checks on the two files have
    // already run by the time a system without modes skips the rest.
    unsigned mode = 0;
    std::string why;
    if (!FileMode(keyFolder(), &mode, &why)) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(mode & 0777, 0700u);
    ASSERT_TRUE(FileMode(state_ + "/history", &mode, &why));
    EXPECT_EQ(mode & 0777, 0700u);
}

TEST_F(VersionStoreTest, JunkAndLinksInTheFolderAreNeverTakenOrFollowed) {
    VersionStore store(state_);
    writeFile("bytes");
    QString reason;
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 12), &reason));
    const QString folder = keyFolder();
    // Not versions by their names.
    writeFile("junk", folder + "/notes.txt");
    // The right shape and a valid time, but the hash is in capitals, which VersionName::parse does
    // not accept.
    writeFile("junk", folder + "/20261218T120000Z-ABCDEF01.TPD");
    // A link with a version's name, to a file outside.
    const QString outside = dir_.filePath("outside.TPD");
    writeFile("outside", outside);
    std::string why;
    // The name is a valid one, an hour later than the real version. If the link were taken, the
    // list would hold two entries with 13:00 first.
    const QString link = folder + "/" + VersionName::of(utc(2026, 12, 18, 13), "x").fileName();
    if (!MakeSymbolicLink(outside, link, &why)) {
        GTEST_SKIP() << why;
    }
    const auto kept = versions(store);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].keptAt, utc(2026, 12, 18, 12));
    QByteArray bytes;
    EXPECT_FALSE(store.read(file_, QFileInfo(link).fileName(), &bytes, &reason));
    EXPECT_TRUE(bytes.isEmpty());

    // Thinning after the next keep takes away versions only: the link goes as a link at
    // most, and what it points to stays.
    writeFile("next");
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 14), &reason));
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("outside"));
}

TEST_F(VersionStoreTest, AHistoryFolderThatIsALinkIsNotUsed) {
    VersionStore store(state_);
    writeFile("bytes");
    QString reason;
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18, 12), &reason));
    // history/ replaced by a link to a folder elsewhere.
    const QString elsewhere = dir_.filePath("elsewhere");
    // The real folder is moved and not copied, so the link leads to a complete, valid history.
    // Being a link is the one thing that can make the store refuse it.
    ASSERT_TRUE(QDir().rename(state_ + "/history", elsewhere));
    std::string why;
    if (!MakeSymbolicLink(elsewhere, state_ + "/history", &why)) {
        GTEST_SKIP() << why;
    }
    writeFile("more");
    EXPECT_FALSE(store.keepFile(file_, file_, utc(2026, 12, 18, 13), &reason));
    EXPECT_FALSE(reason.isEmpty());
    std::vector<VersionStore::Version> out;
    EXPECT_FALSE(store.versions(file_, &out, &reason));
    EXPECT_EQ(QDir(elsewhere + "/" + VersionStore::folderKey(file_)).entryList(QDir::Files).size(),
              2); // file.json and the one version, nothing added
}

TEST_F(VersionStoreTest, ThinsByThePlantedNamesAfterEachKeep) {
    VersionStore store(state_);
    writeFile("seed");
    QString reason;
    // This keep makes the key folder that the planted files go into.
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2025, 1, 1), &reason));
    // 30 versions planted two years ago, one a day in January 2025: after the next keep
    // only the twenty newest stay (they are the newest of all but the new one), the rest
    // being older than 30 days and all in one month.
    for (int day = 2; day <= 31; ++day) {
        const QByteArray bytes = QByteArray::number(day);
        // The planted files are all written now; only their names say January 2025. The result
        // therefore shows that age is taken from the name and not from the file's own times.
        writeFile(bytes, keyFolder() + "/" + VersionName::of(utc(2025, 1, day), bytes).fileName());
    }
    writeFile("now");
    ASSERT_TRUE(store.keepFile(file_, file_, utc(2026, 12, 18), &reason));
    const auto kept = versions(store);
    // The new version and 19 planted ones: 31 January back to 13 January is 31 - 13 + 1 = 19. The
    // seed of 1 January goes with the rest.
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().keptAt, utc(2026, 12, 18));
    EXPECT_EQ(kept.back().keptAt, utc(2025, 1, 13));
}

TEST(VersionStoreKeyTest, TheKeyIsThePathsHashFoldedWhereCaseIsIgnored) {
    const QString a = VersionStore::folderKey(QStringLiteral("/data/Hosts.TPD"));
    EXPECT_EQ(a.size(), 16);
    EXPECT_NE(a, VersionStore::folderKey(QStringLiteral("/data/other.TPD")));
    const QString b = VersionStore::folderKey(QStringLiteral("/DATA/hosts.tpd"));
    // The two paths differ in case alone. Where the system ignores case they are one file and must
    // share one history; elsewhere they are two files and must not mix.
    if (systemfolders::PathsIgnoreCase()) {
        EXPECT_EQ(a, b);
    } else {
        EXPECT_NE(a, b);
    }
}

} // namespace
