/*
 * Exercises the owning list, the host record built on it and the fixed-width text fields it
 * stores. The list tests start from the four letters Abcd returns and read the result back through
 * Order, so an expected order is a plain string. The record tests go through NewHostRecord and
 * CopyHostRecord, and write and read names with StoreText and FieldText. The last test works on
 * the heap behind FileEntry rather than on a list.
 */
#include "HostRecord.h"
#include "DefaultExtTable.h"
#include "FixedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tpconf;

namespace {

struct Letter {
    char name;
};

std::string Order(const OwnedList<Letter>& list) {
    std::string s;
    for (int i = 0; i < list.count(); ++i) {
        s += list[i].name;
    }
    return s;
}

OwnedList<Letter> Abcd() {
    OwnedList<Letter> list;
    // The std::string matters: looping over the bare literal would also append its closing NUL as
    // a fifth item. The temporary lives until the loop ends.
    for (char c : std::string("ABCD")) {
        list.append(std::make_unique<Letter>(Letter{c}));
    }
    return list;
}

} // namespace

TEST(OwnedList, MoveTakesOutAndPutsBackAtDestination) {
    struct Case {
        int from, to;
        const char* expected;
    };
    // The destination is an index in the list after the item has been taken out. For {0, 2},
    // removing A leaves BCD, and putting it at 2 gives BCAD; for {3, 1}, ABC becomes ADBC.
    const std::vector<Case> cases = {
        {0, 2, "BCAD"}, {3, 1, "ADBC"}, {0, 3, "BCDA"},
        {2, 2, "ABCD"}, {3, 0, "DABC"}, {1, 2, "ACBD"},
    };
    for (const Case& c : cases) {
        OwnedList<Letter> list = Abcd();
        list.move(c.from, c.to);
        EXPECT_EQ(Order(list), c.expected) << "move " << c.from << " -> " << c.to;
    }
}

TEST(OwnedList, RemoveAtClosesTheGapAndInsertPutsTheItemBack) {
    OwnedList<Letter> list = Abcd();
    // removeAt hands the item over to the caller, which may give the same object back through
    // insert.
    std::unique_ptr<Letter> removed = list.removeAt(1);
    EXPECT_EQ(removed->name, 'B');
    EXPECT_EQ(Order(list), "ACD");
    list.insert(1, std::move(removed));
    EXPECT_EQ(Order(list), "ABCD");
    // Index 4 equals the count here, so inserting at the end is allowed as well as at 0.
    list.insert(4, std::make_unique<Letter>(Letter{'E'}));
    list.insert(0, std::make_unique<Letter>(Letter{'Z'}));
    EXPECT_EQ(Order(list), "ZABCDE");
}

TEST(HostRecord, NewRecordIsZeroWithTheDefaultExtensions) {
    auto record = NewHostRecord();
    // Looking at the block as raw bytes also covers padding and the tails of the text fields,
    // which a check field by field would miss.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record->block());
    for (std::size_t i = 0; i < sizeof(HostBlock); ++i) {
        ASSERT_EQ(bytes[i], 0) << "block byte " << i;
    }
    EXPECT_EQ(record->Files.count(), 0);
    // Must stop the test on failure, as the loop below indexes 21 entries.
    ASSERT_EQ(record->Exts.count(), 21);
    for (int i = 0; i < 21; ++i) {
        const ExtEntry& ext = record->Exts[i];
        EXPECT_EQ(FieldText(ext.ExtName), DefaultExtTable[static_cast<std::size_t>(i)].name);
        // The first six entries of the default table, 0 to 5, have Binary 0 and the remaining 15
        // have 1.
        EXPECT_EQ(ext.Binary, i < 6 ? 0 : 1) << FieldText(ext.ExtName);
        EXPECT_EQ(ext.ConvOff, 1);
    }
}

TEST(HostRecord, CopyIsIndependentOfItsSource) {
    auto source = NewHostRecord();
    StoreText(source->Name, "same name");
    auto file = std::make_unique<FileEntry>();
    StoreText(file->FileName, "a.txt");
    source->Files.append(std::move(file));

    auto copy = CopyHostRecord(*source);
    EXPECT_EQ(FieldText(copy->Name), "same name");
    ASSERT_EQ(copy->Files.count(), 1);
    EXPECT_EQ(copy->Exts.count(), 21);

    // Changes to the copy first, which must not reach the source; further down the source is
    // changed and the copy checked.
    StoreText(copy->Files[0].FileName, "changed");
    copy->Exts.removeAt(0);
    copy->Files.append(std::make_unique<FileEntry>());
    EXPECT_EQ(FieldText(source->Files[0].FileName), "a.txt");
    EXPECT_EQ(source->Files.count(), 1);
    EXPECT_EQ(source->Exts.count(), 21);

    source->Exts[0].Binary = 1;
    EXPECT_EQ(copy->Exts[0].Binary, 0); // copy's first is now "doc"
    EXPECT_EQ(FieldText(copy->Exts[0].ExtName), "doc");
}

TEST(FixedText, StoreWritesTextNulAndZerosToTheEnd) {
    char field[16];
    std::memset(field, 'x', sizeof field);
    // Fifteen characters and the NUL fill the field exactly, so if the shorter text below wrote
    // just one NUL, remains of this one would show after it.
    ASSERT_TRUE(StoreText(field, "a much longer t"));
    ASSERT_TRUE(StoreText(field, "abc"));
    EXPECT_EQ(std::string(field, 3), "abc");
    for (std::size_t i = 3; i < sizeof field; ++i) {
        EXPECT_EQ(field[i], '\0') << i;
    }
}

TEST(FixedText, TextThatDoesNotFitWithItsNulIsRefused) {
    char field[4] = {'a', 'b', 0, 0};
    // Four characters need five bytes with the NUL. The refused store must leave the old "ab" in
    // place, while "abc" fits exactly.
    EXPECT_FALSE(StoreText(field, "abcd"));
    EXPECT_EQ(FieldText(field), "ab");
    EXPECT_TRUE(StoreText(field, "abc"));
    char full[3] = {'x', 'y', 'z'};
    EXPECT_EQ(FieldText(full), "xyz"); // no NUL within the width
}

TEST(OwnedList, AppendAllMovesEveryItemBehindTheLastInOrder) {
    OwnedList<Letter> list = Abcd();
    OwnedList<Letter> more;
    more.append(std::make_unique<Letter>(Letter{'E'}));
    more.append(std::make_unique<Letter>(Letter{'F'}));
    list.appendAll(std::move(more));
    EXPECT_EQ(Order(list), "ABCDEF");
    EXPECT_TRUE(more.isEmpty());
}

// Entries are recycled when freed; live entries must never share memory, however the
// frees and allocations interleave.
TEST(HostRecord, RecycledEntriesNeverOverlapLiveOnes) {
    std::vector<std::unique_ptr<FileEntry>> live;
    for (int i = 0; i < 600; ++i) {
        auto entry = std::make_unique<FileEntry>();
        StoreText(entry->FileName, "first " + std::to_string(i));
        live.push_back(std::move(entry));
    }
    // Frees the 300 odd entries in one go before any is allocated again, so that the new ones can
    // land in the gaps between live ones.
    for (std::size_t i = 1; i < live.size(); i += 2) {
        live[i].reset();
    }
    for (std::size_t i = 1; i < live.size(); i += 2) {
        live[i] = std::make_unique<FileEntry>(); // value-initialised, so all zero
        EXPECT_EQ(FieldText(live[i]->FileName), "");
        StoreText(live[i]->FileName, "second " + std::to_string(i));
    }
    // Checked only after the last write, so a text written into memory shared with another entry
    // shows up as a wrong name.
    for (std::size_t i = 0; i < live.size(); ++i) {
        const std::string expected = (i % 2 ? "second " : "first ") + std::to_string(i);
        ASSERT_EQ(FieldText(live[i]->FileName), expected) << i;
    }
}
