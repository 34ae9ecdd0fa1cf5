// tpd salvage: a damaged host data file gives back every host whose section is whole.
#include "FileBytes.h"
#include "FixedText.h"
#include "HostDataCodec.h"
#include "HostDataFile.h"
#include "SystemFiles.h"
#include "TpdProcess.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

using namespace tpconf;
using namespace tpconf::test;

namespace {

// Every image in these tests is encoded with this one key, so two encodings of the same host are
// equal byte for byte and can be compared directly.
const ScrambleKey kKey = ScrambleKey::FromDraws(0x1234, 0x5678);

struct SalvageRun {
    int exitCode;
    QStringList errLines;
};

class TpdSalvageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The program is run for the fixture's folder, so callers pass bare file names here and use
    // path() for their own reads and writes.
    SalvageRun salvage(const QString& bad, const QString& out) {
        const TpdRun run =
            RunTpd(QStringLiteral(TPD_PATH), dir_.path(), {"salvage", bad, "-o", out});
        return {run.exitCode, run.err.split('\n', Qt::SkipEmptyParts)};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// A new record comes with 21 default extensions. The loop below only trims that list from its end,
// so a larger `exts` would still give 21. The target files are named after the host: alpha0.lzh,
// alpha1.lzh and so on.
std::unique_ptr<HostRecord> Host(const char* name, int files, int exts) {
    auto host = NewHostRecord();
    StoreText(host->Name, name);
    StoreText(host->Host, "ftp.example.jp");
    StoreText(host->UserID, "user");
    StoreText(host->Password, "secret");
    while (host->Exts.count() > exts) {
        host->Exts.removeAt(host->Exts.count() - 1);
    }
    for (int i = 0; i < files; ++i) {
        auto file = std::make_unique<FileEntry>();
        StoreText(file->FileName, std::string(name) + std::to_string(i) + ".lzh");
        host->Files.append(std::move(file));
    }
    return host;
}

std::string Encode(const HostList& hosts) {
    std::string bytes;
    EXPECT_TRUE(HostDataCodec::encode(hosts, kKey, &bytes, nullptr));
    return bytes;
}

// The image of one host alone: equal images mean the host came back byte for byte.
std::string HostImage(const HostRecord& host) {
    // The list takes ownership of what is appended, so a copy goes in and the caller's record
    // stays where it is.
    HostList one;
    one.append(CopyHostRecord(host));
    return Encode(one);
}

} // namespace

TEST_F(TpdSalvageTest, KeepsEveryWholeHostAndNamesWhatWasLeftOut) {
    HostList hosts;
    hosts.append(Host("alpha", 3, 21));
    hosts.append(Host("bravo", 2, 4));
    hosts.append(Host("charlie", 4, 2));
    const std::string good = Encode(hosts);
    // The image of a single host holds 9 bytes besides the host's own section. Taking them off
    // leaves the section's length, which moves the offset from one host's start to the next.
    const std::size_t host2 = HostDataCodec::kHeaderSize + HostImage(hosts[0]).size() - 9;
    const std::size_t host3 = host2 + HostImage(hosts[1]).size() - 9;
    // The byte right after the fixed block is the number of target files; the file entries follow
    // it.
    const std::size_t host3Files = host3 + sizeof(HostBlock);

    std::string nameWithoutEnd = good;
    // Fills the whole field, so no terminating NUL is left in it. The host's length is untouched
    // and the third host can still be found.
    std::memset(&nameWithoutEnd[host2], 'x', sizeof(HostBlock::Name));
    // A fifth extension of 96 bytes at the end of the second host's list: the length
    // still says where the third host starts.
    std::size_t host2ExtCount = host3 - 1;
    // Walks back from the start of the third host. Each extension takes 3 bytes plus its text, so
    // "txt" takes 6; once all four are passed, the offset rests on the byte that counts them.
    for (int e = 0; e < hosts[1].Exts.count(); ++e) {
        host2ExtCount -= 3 + FieldText(hosts[1].Exts[e].ExtName).size();
    }
    // Proves the offset arithmetic before anything is damaged: the second host was built with four
    // extensions. A wrong offset would spoil some other byte and the cases would test something
    // else.
    ASSERT_EQ(good[host2ExtCount], 4);
    // The third byte, 0x60, is the text's length, 96. The text is a separate string because an 'e'
    // right behind \x60 in one literal would be read as another hex digit.
    std::string longExt =
        good.substr(0, host3) + "\x30\x30\x60" + std::string(96, 'e') + good.substr(host3);
    longExt[host2ExtCount] = 5;
    std::string countPastEnd = good;
    // Claims 200 target files where the third host has four, so reading them runs past the end of
    // the data.
    countPastEnd[host3Files] = static_cast<char>(200);

    const struct {
        const char* name;
        std::string bytes;
        int exitCode;
        std::vector<int> recovered; // indexes into hosts
        QStringList reported;       // "N:name" per host left out, name empty when unreadable
    } cases[] = {
        {"cut inside the third host's list",
         good.substr(0, host3Files + 10),
         0,
         {0, 1},
         {"3:charlie"}},
        {"cut inside the second host's block",
         good.substr(0, host2 + 300),
         0,
         {0},
         {"2:bravo", "3:"}},
        {"a name without its end in the second host", nameWithoutEnd, 0, {0, 2}, {"2:"}},
        {"an extension name of 96 bytes", longExt, 0, {0, 2}, {"2:bravo"}},
        {"a count running past the end", countPastEnd, 0, {0, 1}, {"3:charlie"}},
        {"nothing recoverable", good.substr(0, 300), 1, {}, {"1:alpha", "2:", "3:"}},
    };
    // Captures the first host number, the last one if the line covers a range, and the name if one
    // is given. The closing summary line does not match and is skipped.
    const QRegularExpression line(
        QStringLiteral("^tpd: ホスト (\\d+)(?:〜(\\d+))? 件目(?:「(.*)」)?"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = path("bad.TPD");
        const QString out = path("out.TPD");
        // An output left by the case before would hide that nothing was written in the case where
        // no host is recovered.
        QFile::remove(out);
        WriteBytes(bad, QByteArray::fromStdString(c.bytes));

        const SalvageRun run = salvage("bad.TPD", "out.TPD");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errLines.join('\n').toStdString();
        EXPECT_EQ(ReadBytes(bad).toStdString(), c.bytes) << "the damaged file is only read";

        QStringList reported;
        for (const QString& text : run.errLines) {
            const auto match = line.match(text);
            if (!match.hasMatch()) {
                continue;
            }
            const int last =
                match.captured(2).isEmpty() ? match.captured(1).toInt() : match.captured(2).toInt();
            // A line for hosts 2 to 3 becomes "2:" and "3:", one entry for each host; a line with
            // a single number runs the loop once.
            for (int n = match.captured(1).toInt(); n <= last; ++n) {
                reported << QStringLiteral("%1:%2").arg(n).arg(match.captured(3));
            }
        }
        EXPECT_EQ(reported, c.reported) << run.errLines.join('\n').toStdString();
        // last() below needs a list that is not empty.
        ASSERT_FALSE(run.errLines.isEmpty());
        // The counts add up to 3 even when a cut hides the later hosts: one recovered host means
        // two left out.
        EXPECT_TRUE(run.errLines.last().startsWith(
            QStringLiteral("tpd: 復元 %1 件、除外 %2 件（全 3 件）。")
                .arg(c.recovered.size())
                .arg(3 - static_cast<int>(c.recovered.size()))))
            << run.errLines.last().toStdString();

        HostList back;
        QString error;
        if (c.recovered.empty()) {
            EXPECT_FALSE(QFileInfo::exists(out));
            continue;
        }
        ASSERT_TRUE(HostDataFile::load(out, back, &error)) << error.toStdString();
        // Stops here on a wrong count, since the loop uses the same index in c.recovered.
        ASSERT_EQ(back.count(), static_cast<int>(c.recovered.size()));
        for (int i = 0; i < back.count(); ++i) {
            EXPECT_TRUE(HostImage(back[i]) == HostImage(hosts[c.recovered[i]])) << i;
        }
        bool ownerOnly = false;
        std::string why;
        ASSERT_TRUE(IsOwnerOnly(out, &ownerOnly, &why)) << why;
        EXPECT_TRUE(ownerOnly);
    }
}

TEST_F(TpdSalvageTest, RefusesToWriteOverTheDamagedFileUnderAnyName) {
    HostList hosts;
    hosts.append(Host("alpha", 1, 1));
    // One byte too many makes the file damaged while its only host stays whole. Salvage to another
    // name therefore succeeds, and a refusal can only come from the output name.
    const std::string cut = Encode(hosts) + std::string("\x01", 1);
    WriteBytes(path("bad.TPD"), QByteArray::fromStdString(cut));
    std::string why;
    ASSERT_TRUE(MakeHardLink(path("bad.TPD"), path("hard.TPD"), &why)) << why;
    // Windows gives few users the right to make symbolic links.
    std::vector<const char*> names = {"bad.TPD", "./bad.TPD", "hard.TPD"};
    // Where the link cannot be made, only this name is dropped and the other three are still
    // tried.
    if (MakeSymbolicLink(path("bad.TPD"), path("soft.TPD"), &why)) {
        names.push_back("soft.TPD");
    }

    for (const char* out : names) {
        SCOPED_TRACE(out);
        const SalvageRun run = salvage("bad.TPD", out);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errLines.join('\n').contains(QStringLiteral("壊れたファイルと同じです")))
            << run.errLines.join('\n').toStdString();
        // Checked after each attempt, because writing through either link would change this same
        // file.
        EXPECT_EQ(ReadBytes(path("bad.TPD")).toStdString(), cut);
    }
    EXPECT_EQ(salvage("missing.TPD", "out.TPD").exitCode, 2);
    // The counterpart to the refusals: the same input with a separate output gives exit code 0.
    EXPECT_EQ(salvage("bad.TPD", "out.TPD").exitCode, 0);
}
