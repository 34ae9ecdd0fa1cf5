/*
 * Checks that a bulk change overwrites exactly the fields it was given and leaves the rest of a
 * host alone. A target from SampleHost is changed by applyTo and then compared with a copy taken
 * beforehand and with the source host. Source and target are filled with different letters, so a
 * byte that was wrongly copied or wrongly kept shows up, even behind a text's NUL. The extension
 * table is handled as a unit: replaced when set, untouched when not.
 */
#include "HostBulkChange.h"
#include "FixedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace tpconf;

namespace {

// A host whose every byte is known, with bytes after each text's NUL that a change must
// overwrite or keep exactly.
std::unique_ptr<HostRecord> SampleHost(char fill, int extCount) {
    // A plain HostRecord starts with empty lists, unlike one from NewHostRecord, so the table ends
    // up with exactly extCount entries.
    auto host = std::make_unique<HostRecord>();
    std::memset(&host->block(), fill, sizeof(HostBlock));
    host->AutoOpen = 0;
    host->TransMode = 1;
    auto file = std::make_unique<FileEntry>();
    StoreText(file->FileName, "index.html");
    host->Files.append(std::move(file));
    for (int i = 0; i < extCount; ++i) {
        auto ext = std::make_unique<ExtEntry>();
        StoreText(ext->ExtName, std::string(1, fill) + std::to_string(i));
        ext->Binary = 0;
        ext->ConvOff = 0;
        host->Exts.append(std::move(ext));
    }
    return host;
}

// Joins the names in table order, so a reordered, missing or extra entry changes the string: fill
// 'a' with 3 entries gives "a0,a1,a2,".
std::string ExtNames(const HostRecord& host) {
    std::string names;
    for (int i = 0; i < host.Exts.count(); ++i) {
        names += std::string(FieldText(host.Exts[i].ExtName)) + ",";
    }
    return names;
}

} // namespace

TEST(HostBulkChange, EmptyChangesNothing) {
    HostBulkChange change;
    EXPECT_TRUE(change.empty());
    auto host = SampleHost('a', 3);
    auto before = CopyHostRecord(*host);
    change.applyTo(*host);
    EXPECT_EQ(std::memcmp(&host->block(), &before->block(), sizeof(HostBlock)), 0);
    EXPECT_EQ(ExtNames(*host), ExtNames(*before));
}

TEST(HostBulkChange, EachFieldAloneChangesOnlyItsBytes) {
    auto source = SampleHost('z', 0);
    // Both flags are the opposite of what SampleHost sets in the target, so copying either one
    // changes its byte.
    source->AutoOpen = 1;
    source->TransMode = 0;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // offset and width give the byte range that the setter is allowed to affect.
        void (*set)(HostBulkChange&, const HostRecord&);
        std::size_t offset, width;
    };
    const Case cases[] = {
        {"user", [](HostBulkChange& c, const HostRecord& s) { c.userId = FieldBytes(s.UserID); },
         offsetof(HostBlock, UserID), sizeof(HostBlock::UserID)},
        {"password",
         [](HostBulkChange& c, const HostRecord& s) { c.password = FieldBytes(s.Password); },
         offsetof(HostBlock, Password), sizeof(HostBlock::Password)},
        {"initial",
         [](HostBulkChange& c, const HostRecord& s) {
             c.initialDirectory = FieldBytes(s.InitDirectry);
         },
         offsetof(HostBlock, InitDirectry), sizeof(HostBlock::InitDirectry)},
        {"local",
         [](HostBulkChange& c, const HostRecord& s) {
             c.localFolder = FieldBytes(s.LocalDirectry);
         },
         offsetof(HostBlock, LocalDirectry), sizeof(HostBlock::LocalDirectry)},
        {"auto open", [](HostBulkChange& c, const HostRecord& s) { c.autoOpen = s.AutoOpen; },
         offsetof(HostBlock, AutoOpen), 1},
        {"mode", [](HostBulkChange& c, const HostRecord& s) { c.transferMode = s.TransMode; },
         offsetof(HostBlock, TransMode), 1},
    };
    for (const Case& c : cases) {
        HostBulkChange change;
        c.set(change, *source);
        EXPECT_FALSE(change.empty()) << c.name;
        auto host = SampleHost('a', 2);
        auto before = CopyHostRecord(*host);
        change.applyTo(*host);
        const auto* got = reinterpret_cast<const unsigned char*>(&host->block());
        const auto* was = reinterpret_cast<const unsigned char*>(&before->block());
        const auto* want = reinterpret_cast<const unsigned char*>(&source->block());
        // The whole block is walked, not just the field. In the user case the bytes of UserID must
        // be the source's 'z', and every other byte must equal the earlier copy.
        for (std::size_t i = 0; i < sizeof(HostBlock); ++i) {
            const bool inField = i >= c.offset && i < c.offset + c.width;
            ASSERT_EQ(got[i], inField ? want[i] : was[i]) << c.name << " byte " << i;
        }
        EXPECT_EQ(ExtNames(*host), ExtNames(*before)) << c.name;
        EXPECT_EQ(host->Files.count(), 1) << c.name;
    }
}

TEST(HostBulkChange, ExtensionTableReplacesWholeTableOfAnyLength) {
    auto source = SampleHost('s', 3);
    source->Exts[1].Binary = 1;
    source->Exts[2].ConvOff = 1;
    HostBulkChange change;
    change.exts = HostBulkChange::extsOf(*source);
    // These lengths cover a target table that is empty, shorter than the new one, equally long and
    // longer, so leftovers from a longer table would be noticed.
    for (int had : {0, 1, 3, 21}) {
        auto host = SampleHost('h', had);
        change.applyTo(*host);
        ASSERT_EQ(host->Exts.count(), 3) << had;
        for (int i = 0; i < 3; ++i) {
            // Entries are compared as raw memory, so the flags and the bytes behind each name's
            // NUL have to match too.
            EXPECT_EQ(std::memcmp(&host->Exts[i], &source->Exts[i], sizeof(ExtEntry)), 0)
                << had << " entry " << i;
        }
        EXPECT_EQ(FieldText(host->Name), FieldText(SampleHost('h', 0)->Name));
    }
    // An empty table empties the host's table.
    HostBulkChange none;
    // This makes the optional hold an empty table, which is different from holding none: an unset
    // table leaves the host's entries as they are.
    none.exts.emplace();
    auto host = SampleHost('h', 5);
    none.applyTo(*host);
    EXPECT_EQ(host->Exts.count(), 0);
}
