/*
 * Saves and loads host data files in a temporary folder and checks that a failed save leaves the
 * old bytes, that file modes are kept, and that errors name the file. The failure tests write "old
 * bytes" first, make the save fail in one particular way and then read the file again. The last
 * test compares load, check and salvage, which read a file piece by piece, with HostDataCodec
 * working on the same bytes in memory. Both must agree on the result, the damage and the hosts
 * recovered.
 */
#include "HostDataFile.h"
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataCodec.h"
#include "KeyDrawer.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace tpconf;
using namespace tpconf::test;

namespace {

class HostDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("hosts.TPD");
    }

    // Names count from 0, so the second host is "host 1". Lists other than those NewHostRecord
    // sets up are left alone.
    static HostList SomeHosts(int count = 2) {
        HostList hosts;
        for (int i = 0; i < count; ++i) {
            auto host = NewHostRecord();
            StoreText(host->Name, "host " + std::to_string(i));
            StoreText(host->Password, "secret");
            hosts.append(std::move(host));
        }
        return hosts;
    }

    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TEST_F(HostDataFileTest, SavedFileLoadsBackWithItsPasswords) {
    const HostList hosts = SomeHosts();
    QString error;
    ASSERT_TRUE(HostDataFile::save(path_, hosts, &error)) << error.toStdString();

    HostList read;
    ASSERT_TRUE(HostDataFile::load(path_, read, &error)) << error.toStdString();
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(FieldText(read[1].Name), "host 1");
    EXPECT_EQ(FieldText(read[1].Password), "secret");
    // SomeHosts does not touch Exts, so this is the count of an untouched record after a save and
    // a load.
    EXPECT_EQ(read[1].Exts.count(), 21);
}

TEST_F(HostDataFileTest, NewFileIsOwnerOnlyAndAnExistingFileKeepsItsMode) {
    QString error;
    ASSERT_TRUE(HostDataFile::save(path_, SomeHosts(), &error)) << error.toStdString();
    bool ownerOnly = false;
    std::string why;
    ASSERT_TRUE(IsOwnerOnly(path_, &ownerOnly, &why)) << why;
    EXPECT_TRUE(ownerOnly);

    // 0640 differs from the owner-only mode of a new file, so a save that made the file afresh
    // without copying the mode would be noticed.
    if (!SetFileMode(path_, 0640, &why)) {
        GTEST_SKIP() << why;
    }
    ASSERT_TRUE(HostDataFile::save(path_, SomeHosts(1), &error)) << error.toStdString();
    unsigned mode = 0;
    ASSERT_TRUE(FileMode(path_, &mode, &why)) << why;
    EXPECT_EQ(mode, 0640u);
}

TEST_F(HostDataFileTest, SaveIntoAReadOnlyFolderLeavesTheOldFileAsItWas) {
    WriteBytes(path_, "old bytes");
    QString error;
    bool saved = false;
    {
        // The guard lives only for this block, so it has ended before the old file is read and the
        // temporary folder is removed. The result and the error are declared outside to outlive
        // it.
        const ReadOnlyFolder readOnly(dir_.path());
        std::string why;
        if (!readOnly.effective(&why)) {
            GTEST_SKIP() << why;
        }
        saved = HostDataFile::save(path_, SomeHosts(), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains("hosts.TPD")) << error.toStdString();
    EXPECT_EQ(ReadBytes(path_), "old bytes");
}

TEST_F(HostDataFileTest, WriteFailingHalfwayLeavesTheOldFileAsItWas) {
    // A file size limit makes a real write fail part way, like a full disk, whoever runs it.
    WriteBytes(path_, "old bytes");
    QString error;
    bool saved = false;
    {
        // The limit only bites if the three hosts take more than 1000 bytes on disk. It ends with
        // the block, so that nothing after the save runs under it.
        const FileSizeLimit limit(1000);
        std::string why;
        if (!limit.effective(&why)) {
            GTEST_SKIP() << why;
        }
        saved = HostDataFile::save(path_, SomeHosts(3), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("ファイル「hosts.TPD」に保存できません: ")))
        << error.toStdString();
    EXPECT_EQ(ReadBytes(path_), "old bytes");
    // Hidden files are listed as well, since a temporary file may have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"hosts.TPD"})
        << "no temporary file is left behind";
}

TEST_F(HostDataFileTest, RefusedCollectionDoesNotTouchTheFile) {
    WriteBytes(path_, "old bytes");
    QString error;
    // One more than the 255 hosts a file can hold. The refusal has to come before the old file is
    // replaced.
    EXPECT_FALSE(HostDataFile::save(path_, SomeHosts(256), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("255 件まで"))) << error.toStdString();
    EXPECT_EQ(ReadBytes(path_), "old bytes");
}

TEST_F(HostDataFileTest, LoadFailuresLeaveTheListEmptyAndSayWhy) {
    // Nine bytes of header, then 100 bytes without a NUL among them. The damage must be reported
    // at offset 9, the first byte after the header. The length is given because the literal ends
    // in a control byte.
    WriteBytes(path_, QByteArray("12345678\x01", 9) + QByteArray(100, 'x'));
    struct Case {
        QString path;
        QString contains;
    };
    const std::vector<Case> cases = {
        {dir_.filePath("missing.TPD"), QStringLiteral("ファイル「missing.TPD」を開けません: ")},
        {path_, QStringLiteral("バイト位置 9 (0x9)")},
        {dir_.path(), QStringLiteral("を開けません: ")},
    };
    for (const Case& c : cases) {
        HostList read;
        QString error;
        EXPECT_FALSE(HostDataFile::load(c.path, read, &error));
        EXPECT_EQ(read.count(), 0);
        EXPECT_TRUE(error.contains(c.contains))
            << c.path.toStdString() << ": " << error.toStdString();
    }
}

TEST_F(HostDataFileTest, ReadingThroughTheWindowGivesWhatTheWholeImageGives) {
    // Ten hosts with 255 long file names each: about 660 KB, several windows of reading,
    // with sections that straddle a refill.
    HostList hosts;
    for (int h = 0; h < 10; ++h) {
        auto host = NewHostRecord();
        StoreText(host->Name, "host " + std::to_string(h));
        for (int i = 0; i < kMaxListItems; ++i) {
            auto file = std::make_unique<FileEntry>();
            // The letter shifts with both the file and the host: file 0 is all "a" in host 0 and
            // all "b" in host 1. A section taken from the wrong place after a refill would
            // therefore change the bytes compared below.
            StoreText(file->FileName, std::string(255, static_cast<char>('a' + (i + h) % 26)));
            host->Files.append(std::move(file));
        }
        hosts.append(std::move(host));
    }
    std::string image;
    ASSERT_TRUE(HostDataCodec::encode(hosts, ScrambleKey(), &image, nullptr));
    // The cuts below fall one byte before, on and one byte after this size. The image must be more
    // than twice as long, so that reading it takes several refills.
    const std::size_t window = 2 * HostDataReader::kMaxSectionSize;
    ASSERT_GT(image.size(), 2 * window);
    std::string noNulInHost6 = image;
    // The ten hosts have equally many entries and so equal sizes in the image: after the 9-byte
    // header, the sixth begins five tenths of the way on. This holds only while every host is
    // built alike.
    const std::size_t host6 = 9 + 5 * (image.size() - 9) / 10;
    std::memset(&noNulInHost6[host6], 'n', sizeof(HostBlock::Name));

    std::vector<std::string> images = {image, image + "trailing", noNulInHost6};
    // In turn: inside the header, right after it, early in the hosts, around the window size,
    // halfway, and with just the last byte gone. Each cut is made in the good image and in the one
    // with the damaged name.
    for (const std::size_t cut : {std::size_t{5}, std::size_t{9}, std::size_t{800}, window - 1,
                                  window, window + 1, image.size() / 2, image.size() - 1}) {
        images.push_back(image.substr(0, cut));
        images.push_back(noNulInHost6.substr(0, cut));
    }
    for (const std::string& bytes : images) {
        SCOPED_TRACE(bytes.size());
        WriteBytes(path_, QByteArray::fromStdString(bytes));

        HostList expected;
        HostDataError expectedDamage;
        // The in-memory decode is the reference. No expected offset or message is written out
        // here, so this test shows agreement and not that the values themselves are right.
        const bool whole = HostDataCodec::decode(bytes, expected, &expectedDamage);
        HostList read;
        HostDataError damage;
        QString error;
        EXPECT_EQ(HostDataFile::load(path_, read, &error, &damage), whole);
        EXPECT_EQ(damage.offset, expectedDamage.offset);
        EXPECT_EQ(damage.message(), expectedDamage.message());
        HostDataCounts counts;
        EXPECT_EQ(HostDataFile::check(path_, &counts, &error, &damage), whole);
        EXPECT_EQ(damage.message(), expectedDamage.message());
        // 10 * 255 = 2550 files when the image is whole. After damage the count must be 0 and not
        // the number read so far.
        EXPECT_EQ(counts.files, whole ? 10 * kMaxListItems : 0);

        HostList salvaged;
        HostList expectedSalvaged;
        const SalvageReport inMemory =
            HostDataCodec::salvage(bytes.data(), bytes.size(), expectedSalvaged);
        SalvageReport report;
        // Salvage has to succeed for every image, even one cut inside the header; what was lost is
        // told by the report alone.
        ASSERT_TRUE(HostDataFile::salvage(path_, salvaged, &report, &error));
        EXPECT_EQ(report.recovered, inMemory.recovered);
        EXPECT_EQ(report.leftOut.size(), inMemory.leftOut.size());
        EXPECT_EQ(report.stopOffset, inMemory.stopOffset);
        EXPECT_EQ(report.unreadBytes, inMemory.unreadBytes);
        std::string again;
        std::string expectedAgain;
        // Both lists are encoded with the same key, so comparing the two images compares every
        // stored field at once.
        ASSERT_TRUE(HostDataCodec::encode(salvaged, ScrambleKey(), &again, nullptr));
        ASSERT_TRUE(
            HostDataCodec::encode(expectedSalvaged, ScrambleKey(), &expectedAgain, nullptr));
        // A plain comparison instead of EXPECT_EQ, which would print hundreds of kilobytes on a
        // failure.
        EXPECT_TRUE(again == expectedAgain) << "the same hosts salvaged";
    }
}
