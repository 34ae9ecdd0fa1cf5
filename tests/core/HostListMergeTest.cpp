/*
 * Checks the three-way merge of host lists: what is taken from each side, where it is placed and
 * which conflicts are reported. Most cases start from three equal lists and apply one Change to
 * ours and one to theirs; the merge result and the conflicts are then rendered to short strings
 * and compared. Render leaves out most fields, so tests that depend on flags or list parts look at
 * those directly. Where both sides disagree, our side is expected to stand.
 */
#include "HostListMerge.h"

#include "FixedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using namespace tpconf;

namespace {

using Change = std::function<void(HostList&)>;

// Hosts named by the words of `names`, each with password "p" and no target files.
HostList Hosts(const std::string& names) {
    HostList hosts;
    std::istringstream in(names);
    for (std::string name; in >> name;) {
        // The default extension table comes with each host, so all lists start with the same
        // entries and these cause no differences until a test alters them.
        auto host = NewHostRecord();
        StoreText(host->Name, name);
        StoreText(host->Host, "h");
        StoreText(host->Password, "p");
        hosts.append(std::move(host));
    }
    return hosts;
}

int Find(const HostList& hosts, const char* name) {
    for (int i = 0; i < hosts.count(); ++i) {
        if (FieldText(hosts[i].Name) == name) {
            return i;
        }
    }
    // A misspelled name fails the test here; the 0 only gives the caller an index to go on with.
    ADD_FAILURE() << "no host " << name;
    return 0;
}

Change Password(const char* host, const char* password) {
    // The host is looked up when the change runs, not when it is built, so a change can refer to a
    // host that an earlier one inserted or moved. The capture copies the pointers, not the
    // characters, so the strings must outlive the call.
    return [=](HostList& hosts) { StoreText(hosts[Find(hosts, host)].Password, password); };
}
Change Folder(const char* host, const char* folder) {
    return [=](HostList& hosts) { StoreText(hosts[Find(hosts, host)].InitDirectry, folder); };
}
Change Remove(const char* host) {
    return [=](HostList& hosts) { hosts.removeAt(Find(hosts, host)); };
}
Change Insert(int at, const char* names) {
    return [=](HostList& hosts) { hosts.insertAll(at, Hosts(names)); };
}
Change Move(const char* host, int to) {
    return [=](HostList& hosts) { hosts.move(Find(hosts, host), to); };
}
Change AddFile(const char* host, const char* file) {
    return [=](HostList& hosts) {
        auto entry = std::make_unique<FileEntry>();
        StoreText(entry->FileName, file);
        hosts[Find(hosts, host)].Files.append(std::move(entry));
    };
}
// The order matters: a runs first, so b may work on what a has added, as when X is inserted and
// then given a password.
Change Both(Change a, Change b) {
    return [=](HostList& hosts) {
        a(hosts);
        b(hosts);
    };
}
Change Nothing() {
    return [](HostList&) {};
}

// The merged hosts as "Name:password/folder[files]", and the conflicts as
// "kind host/entry fields".
std::string Render(const HostList& hosts) {
    std::string text;
    for (int i = 0; i < hosts.count(); ++i) {
        const HostRecord& host = hosts[i];
        text += (text.empty() ? "" : " ") + std::string(FieldText(host.Name)) + ":" +
                std::string(FieldText(host.Password));
        // The slash is a separator added to the folder's own text, so the folder "/t" of host B
        // with password "o" comes out as "B:o//t".
        if (host.InitDirectry[0] != 0) {
            text += "/" + std::string(FieldText(host.InitDirectry));
        }
        for (int f = 0; f < host.Files.count(); ++f) {
            // The first file opens the bracket and the last one closes it, so a host without files
            // shows no brackets: f, g and h give "[f,g,h]".
            text += (f == 0 ? "[" : ",") + std::string(FieldText(host.Files[f].FileName));
            text += f + 1 == host.Files.count() ? "]" : "";
        }
    }
    return text;
}

std::string Render(const std::vector<MergeConflict>& conflicts) {
    // Indexed by the numeric value of the conflict kind, so the order must follow the enumerators.
    // In the paired names our side comes first: "changed/removed" means changed by us and removed
    // by them.
    static const char* const kKinds[] = {
        "fields", "changed/removed", "removed/changed", "added differently", "order", "too many"};
    std::string text;
    for (const MergeConflict& c : conflicts) {
        text += (text.empty() ? "" : "; ") + std::string(kKinds[static_cast<int>(c.kind)]) + " " +
                c.host + (c.entry.empty() ? "" : "/" + c.entry);
        if (c.fields != 0) {
            text += " " + std::to_string(c.fields);
        }
        if (c.leftOut != 0) {
            text += " left out " + std::to_string(c.leftOut);
        }
    }
    return text;
}

} // namespace

TEST(HostListMergeTest, MergesByHostAndField) {
    const unsigned password = kHostPassword;
    // Each row starts from hosts A, B and C. Positions follow neighbours, not indexes: their Y
    // goes in at index 2, after B, and when we have removed A it still follows B, now at index 1.
    // If both sides move C, ours to 0 and theirs to 1, it stays at 0 and an order conflict is
    // reported.
    const struct {
        const char* what;
        Change ours;
        Change theirs;
        std::string merged;
        std::string conflicts;
    } kCases[] = {
        {"nothing changed", Nothing(), Nothing(), "A:p B:p C:p", ""},
        {"their change taken", Nothing(), Password("B", "t"), "A:p B:t C:p", ""},
        {"our change kept", Password("B", "o"), Nothing(), "A:p B:o C:p", ""},
        {"same change once", Password("B", "x"), Password("B", "x"), "A:p B:x C:p", ""},
        {"other fields of one host both taken", Password("B", "o"), Folder("B", "/t"),
         "A:p B:o//t C:p", ""},
        {"different changes: ours kept", Password("B", "o"), Password("B", "t"), "A:p B:o C:p",
         "fields B " + std::to_string(password)},
        {"removed there, unchanged here", Nothing(), Remove("B"), "A:p C:p", ""},
        {"removed here, unchanged there", Remove("B"), Nothing(), "A:p C:p", ""},
        {"removed on both sides", Remove("B"), Remove("B"), "A:p C:p", ""},
        {"changed here, removed there", Password("B", "o"), Remove("B"), "A:p B:o C:p",
         "changed/removed B"},
        {"removed here, changed there", Remove("B"), Password("B", "t"), "A:p C:p",
         "removed/changed B"},
        {"additions on both sides", Insert(0, "X"), Insert(3, "Y"), "X:p A:p B:p C:p Y:p", ""},
        {"the same addition once", Insert(1, "X"), Insert(1, "X"), "A:p X:p B:p C:p", ""},
        {"the same host added differently", Insert(1, "X"),
         Both(Insert(1, "X"), Password("X", "t")), "A:p X:p B:p C:p", "added differently X"},
        {"their addition after the host it follows", Remove("A"), Insert(2, "Y"), "B:p Y:p C:p",
         ""},
        {"their move taken", Password("A", "o"), Move("C", 0), "C:p A:o B:p", ""},
        {"moved differently: ours stands", Move("C", 0), Move("C", 1), "C:p A:p B:p", "order C"},
        {"target files merge by name", AddFile("B", "o.txt"), AddFile("B", "t.txt"),
         "A:p B:p[o.txt,t.txt] C:p", ""},
        {"additions after the same target file", Both(AddFile("A", "f"), AddFile("A", "g")),
         Both(AddFile("A", "f"), AddFile("A", "h")), "A:p[f,g,h] B:p C:p", ""},
    };
    for (const auto& c : kCases) {
        // The lists are built afresh for each row, so one row's changes cannot leak into the next.
        const HostList base = Hosts("A B C");
        HostList ours = Hosts("A B C");
        HostList theirs = Hosts("A B C");
        c.ours(ours);
        c.theirs(theirs);
        HostList merged;
        std::vector<MergeConflict> conflicts;
        HostListMerge::merge(base, ours, theirs, merged, conflicts);
        EXPECT_EQ(Render(merged), c.merged) << c.what;
        EXPECT_EQ(Render(conflicts), c.conflicts) << c.what;
    }
}

TEST(HostListMergeTest, EntryConflictsNameTheHostAndTheEntry) {
    HostList base = Hosts("A");
    AddFile("A", "f.txt")(base);
    HostList ours = Hosts("A");
    AddFile("A", "f.txt")(ours);
    HostList theirs = Hosts("A");
    AddFile("A", "f.txt")(theirs);
    // We change the file's flag and they remove the file, which is the changed/removed conflict;
    // our changed entry is expected to survive.
    ours[0].Files[0].FollowLinks = 1;
    theirs[0].Files.removeAt(0);
    ours[0].Exts[0].Binary = 1;
    ours[0].Exts[0].ConvOff = 0;
    theirs[0].Exts[0].Binary = 0;
    theirs[0].Exts[0].ConvOff = 0;
    // A flag that is only 0 or 1 cannot be changed to two different values, so the base gets 2.
    // Then our 1 and their 0 both differ from it and from each other. ConvOff was set to 0 on both
    // sides, the same change twice, and must not be reported.
    base[0].Exts[0].Binary = 2;

    HostList merged;
    std::vector<MergeConflict> conflicts;
    HostListMerge::merge(base, ours, theirs, merged, conflicts);
    // The trailing 1 is the mask of the clashing fields, not a count. Conflicts about files are
    // expected ahead of those about extensions.
    EXPECT_EQ(Render(conflicts), "changed/removed A/f.txt; fields A/txt 1");
    EXPECT_EQ(conflicts[0].part, HostListPart::Files);
    EXPECT_EQ(conflicts[1].part, HostListPart::Exts);
    EXPECT_EQ(merged[0].Files.count(), 1);
    EXPECT_EQ(merged[0].Exts[0].Binary, 1);
}

TEST(HostListMergeTest, PassingTheLimitOf255IsAConflictAndTakesNoneOfTheirAdditions) {
    std::string names;
    for (int i = 0; i < 250; ++i) {
        names += "H" + std::to_string(i) + " ";
    }
    const HostList base = Hosts(names);
    // Our list has 253 hosts, and their three would make 256. Two of them would still fit, but the
    // expected count of 253 shows that none is taken.
    HostList ours = Hosts(names + "O1 O2 O3");
    HostList theirs = Hosts(names + "T1 T2 T3");
    StoreText(theirs[0].Password, "t");
    HostList merged;
    std::vector<MergeConflict> conflicts;
    HostListMerge::merge(base, ours, theirs, merged, conflicts);
    // The double space is where the host name would stand; it is empty because the limit concerns
    // the list itself.
    EXPECT_EQ(Render(conflicts), "too many  left out 3");
    EXPECT_EQ(merged.count(), 253);
    EXPECT_EQ(FieldText(merged[252].Name), "O3");
    EXPECT_EQ(FieldText(merged[0].Password), "t") << "their other changes are still taken";

    // The same for the target files of one host.
    HostList fileBase = Hosts("A");
    for (int i = 0; i < 254; ++i) {
        // The temporary string lives until the end of this full expression, and the change is both
        // built and run within it, so the captured pointer is still valid.
        AddFile("A", ("f" + std::to_string(i)).c_str())(fileBase);
    }
    HostList fileOurs = Hosts("A");
    HostList fileTheirs = Hosts("A");
    for (int i = 0; i < 254; ++i) {
        AddFile("A", ("f" + std::to_string(i)).c_str())(fileOurs);
        AddFile("A", ("f" + std::to_string(i)).c_str())(fileTheirs);
    }
    // Our list reaches exactly 255 files, which is still allowed; their one addition would be the
    // 256th and is left out.
    AddFile("A", "mine")(fileOurs);
    AddFile("A", "yours")(fileTheirs);
    conflicts.clear();
    HostList fileMerged;
    HostListMerge::merge(fileBase, fileOurs, fileTheirs, fileMerged, conflicts);
    EXPECT_EQ(Render(conflicts), "too many A left out 1");
    EXPECT_EQ(conflicts[0].part, HostListPart::Files);
    EXPECT_EQ(fileMerged[0].Files.count(), 255);
}
