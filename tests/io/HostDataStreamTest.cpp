/*
 * Saves sample host lists in a temporary folder and reads them back one host per call through
 * HostDataStream. The read loop ends the same way on a whole file and on a damaged one, with
 * next() returning false, so the tests ask failed() afterwards to tell the two apart. The damaged
 * and the missing file also go through HostDataFile::load, and both readers must give the same
 * error text.
 */
#include "HostDataStream.h"
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "HostListDiff.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// Hosts with a target file each, so that every section has a list to read.
HostList Sample(int count) {
    HostList hosts;
    for (int i = 0; i < count; ++i) {
        auto host = NewHostRecord();
        StoreText(host->Name, "host" + std::to_string(i));
        StoreText(host->Password, "secret");
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, "f" + std::to_string(i));
        host->Files.append(std::move(file));
        hosts.append(std::move(host));
    }
    return hosts;
}

} // namespace

TEST(HostDataStreamTest, GivesTheHostsOfLoadOneAtATime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hosts.TPD");
    const HostList saved = Sample(3);
    QString error;
    ASSERT_TRUE(HostDataFile::save(path, saved, &error)) << error.toStdString();

    HostDataStream stream;
    ASSERT_TRUE(stream.open(path, &error)) << error.toStdString();
    int read = 0;
    // Clearing the list after each pass leaves it to the one host just read, which the count of 1
    // checks. The pass number is also the index of the saved host to compare with.
    for (HostList host; stream.next(host); host.clear(), ++read) {
        ASSERT_EQ(host.count(), 1);
        EXPECT_TRUE(HostListDiff::sameHost(host[0], saved[read])) << read;
    }
    EXPECT_EQ(read, 3);
    EXPECT_FALSE(stream.failed());

    HostDataStream empty;
    // A list without hosts still makes a file that opens; its end comes at the first next() and is
    // no failure.
    ASSERT_TRUE(HostDataFile::save(dir.filePath("empty.TPD"), HostList(), &error));
    ASSERT_TRUE(empty.open(dir.filePath("empty.TPD"), &error));
    HostList none;
    EXPECT_FALSE(empty.next(none));
    EXPECT_FALSE(empty.failed());
}

TEST(HostDataStreamTest, SaysWhatLoadSaysOfADamagedOrMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.TPD");
    QString error;
    ASSERT_TRUE(HostDataFile::save(dir.filePath("whole.TPD"), Sample(3), &error));
    // Losing the last 10 bytes spoils only the third host, so two can still be read.
    WriteBytes(path, ReadBytes(dir.filePath("whole.TPD")).chopped(10));

    HostDataStream stream;
    ASSERT_TRUE(stream.open(path, &error));
    int read = 0;
    for (HostList host; stream.next(host); host.clear()) {
        ++read;
    }
    EXPECT_EQ(read, 2) << "the hosts before the damage come first";
    EXPECT_TRUE(stream.failed());
    HostList hosts;
    QString loadError;
    EXPECT_FALSE(HostDataFile::load(path, hosts, &loadError));
    EXPECT_EQ(stream.errorString(), loadError);

    HostDataStream missing;
    EXPECT_FALSE(missing.open(dir.filePath("missing.TPD"), &error));
    EXPECT_TRUE(missing.failed());
    EXPECT_FALSE(HostDataFile::load(dir.filePath("missing.TPD"), hosts, &loadError));
    EXPECT_EQ(error, loadError);
    EXPECT_TRUE(error.contains(MissingFileReason())) << error.toStdString();
}
