/*
 * Checks the pairing of two list versions and the host comparison that reports differences between
 * two host lists. The alignment cases are written as short strings: Align splits them into words,
 * runs ListAlignment with a strict and a loose comparison, and turns the resulting pairs back into
 * text for the table to match. The host test builds two small lists with Host and AddFile, then
 * checks the reported changes in order, down to the flags of the changed fields.
 */
#include "ListAlignment.h"
#include "HostListDiff.h"

#include "FixedText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tpconf;

namespace {

// An empty text gives no words, which is how the table expresses an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Items are words; the strict key is the whole word ("B2"), the loose key its letter ("B").
// The pairs read "o=n" (kept in place), "o>n" (moved), "o-" (removed), "+n" (added).
std::string Align(const std::string& older, const std::string& newer) {
    const auto a = Words(older);
    const auto b = Words(newer);
    const auto pairs = ListAlignment::align(
        static_cast<int>(a.size()), static_cast<int>(b.size()),
        [&](int o, int n) { return a[o] == b[n]; },
        [&](int o, int n) { return a[o][0] == b[n][0]; });
    std::string text;
    for (const AlignedPair& pair : pairs) {
        text += text.empty() ? "" : " ";
        // A negative index marks the side on which the item does not exist, so it must be ruled
        // out on both sides before the two indexes are printed as a pair.
        if (pair.oldIndex < 0) {
            text += "+" + std::to_string(pair.newIndex);
        } else if (pair.newIndex < 0) {
            text += std::to_string(pair.oldIndex) + "-";
        } else {
            text += std::to_string(pair.oldIndex) + (pair.moved ? ">" : "=") +
                    std::to_string(pair.newIndex);
        }
    }
    return text;
}

} // namespace

TEST(ListAlignmentTest, AlignsAsALineDiffDoes) {
    // Pairs follow the newer list, with a removed item listed where it stood among its old
    // neighbours. In "move down", B leaves index 1 and ends up last, so "1>3" closes the row while
    // C and D count as kept although their indexes shift. In "of equal names the one that kept its
    // key", both old items match A2 loosely, but the strict match wins and A1 is the one removed.
    const struct {
        const char* what;
        const char* older;
        const char* newer;
        const char* pairs;
    } kCases[] = {
        {"same", "A B C", "A B C", "0=0 1=1 2=2"},
        {"insertion", "A C", "A B C", "0=0 +1 1=2"},
        {"removal", "A B C", "A C", "0=0 1- 2=1"},
        {"insertion among duplicates", "A A", "A X A", "0=0 +1 1=2"},
        {"duplicate removed", "A B A", "A A", "0=0 1- 2=1"},
        {"of equal names the one that kept its key", "A1 A2", "A2", "0- 1=0"},
        {"of equal names, the second removed", "A1 A2 A3", "A1 A3", "0=0 1- 2=1"},
        {"changed in place pairs by name", "A1 B1 C1", "A1 B2 C1", "0=0 1=1 2=2"},
        {"rename is a removal and an addition", "A B C", "A X C", "0=0 1- +1 2=2"},
        {"swap: the one put in front moved", "A B", "B A", "1>0 0=1"},
        {"move down", "A B C D", "A C D B", "0=0 2=1 3=2 1>3"},
        {"move up", "A B C D", "D A B C", "3>0 0=1 1=2 2=3"},
        {"moved and changed", "A B1 C", "B2 A C", "1>0 0=1 2=2"},
        {"all new", "", "A B", "+0 +1"},
        {"all gone", "A B", "", "0- 1-"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Align(c.older, c.newer), c.pairs) << c.what;
    }
}

namespace {

// The fields filled in here are the same for each host apart from the name, so a test sees only
// the differences it makes itself.
std::unique_ptr<HostRecord> Host(const char* name, const char* host = "h") {
    auto record = NewHostRecord();
    StoreText(record->Name, name);
    StoreText(record->Host, host);
    StoreText(record->UserID, "u");
    StoreText(record->Password, "p");
    return record;
}

void AddFile(HostRecord& host, const char* name, std::uint8_t followLinks = 0) {
    auto file = std::make_unique<FileEntry>();
    StoreText(file->FileName, name);
    file->FollowLinks = followLinks;
    host.Files.append(std::move(file));
}

} // namespace

TEST(HostListDiffTest, NamesChangedFieldsEntriesAndMoves) {
    HostList older;
    older.append(Host("Alpha"));
    older.append(Host("Bravo"));
    AddFile(older[0], "a.txt");
    AddFile(older[0], "b.txt");
    HostList newer;
    // Bravo and Alpha swap places. As in the swap case above, only the one put in front, Bravo, is
    // reported as moved.
    newer.append(Host("Bravo"));
    newer.append(Host("Alpha"));
    StoreText(newer[0].Password, "new");
    StoreText(newer[0].InitDirectry, "/pub");
    // Bytes after a text's end are not the text: the hosts stay the same there.
    newer[0].Host[5] = 'x';
    // Against Alpha's old a.txt and b.txt this makes one file removed, one changed through its
    // FollowLinks, and one added.
    AddFile(newer[1], "b.txt", 1);
    AddFile(newer[1], "c.txt");
    newer[1].Exts[0].Binary = 1;

    const auto changes = HostListDiff::compare(older, newer);
    // Two changes for Bravo and four for Alpha; the checks below index all six, so a different
    // count has to end the test here.
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes[0].kind, HostChange::Kind::Moved);
    EXPECT_EQ(changes[0].hostOld, 1);
    EXPECT_EQ(changes[0].hostNew, 0);
    EXPECT_EQ(changes[1].kind, HostChange::Kind::Changed);
    // The flags are compared as a whole, so a Host flag caused by the stray byte behind "h" would
    // fail here too.
    EXPECT_EQ(changes[1].fields, unsigned{kHostPassword | kHostInitDirectry});
    const HostChange::Kind kinds[] = {HostChange::Kind::Removed, HostChange::Kind::Changed,
                                      HostChange::Kind::Added, HostChange::Kind::Changed};
    const HostListPart parts[] = {HostListPart::Files, HostListPart::Files, HostListPart::Files,
                                  HostListPart::Exts};
    // Alpha's entry changes come after Bravo's, files before extensions. Each carries Alpha's
    // index in both lists, 0 in the older and 1 in the newer.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[2 + i].kind, kinds[i]) << i;
        EXPECT_EQ(changes[2 + i].part, parts[i]) << i;
        EXPECT_EQ(changes[2 + i].hostOld, 0);
        EXPECT_EQ(changes[2 + i].hostNew, 1);
    }
    EXPECT_EQ(changes[3].fields, unsigned{kFileFollowLinks});
    EXPECT_EQ(changes[5].fields, unsigned{kExtBinary});

    // A list compared with itself must give no changes at all, not entries with empty flags.
    EXPECT_TRUE(HostListDiff::compare(older, older).empty());
}
