/*
 * Turns two host lists into a flat list of changes. compare aligns the hosts and goes through the
 * aligned pairs in turn; for a host present on both sides it hands differing target files and
 * extensions to CompareEntries, which aligns and reports them in the same way. Both levels rest on
 * the changedFields overloads, where a mask of 0 means equal, and on the sameName overloads. Texts
 * are compared through FieldText, not as raw bytes.
 */
#include "HostListDiff.h"

#include "FixedText.h"
#include "ListAlignment.h"

namespace tpconf {

namespace {

// Appends the changes of one entry list of a host found on both sides. `base` brings the host
// indices and the list part; each change starts as a copy of it, so its fields must be 0, as only
// the Changed case sets them.
template <typename List>
void CompareEntries(const List& older, const List& newer, HostChange base,
                    std::vector<HostChange>& out) {
    const auto pairs = ListAlignment::align(
        older.count(), newer.count(),
        [&](int o, int n) { return HostListDiff::changedFields(older[o], newer[n]) == 0; },
        [&](int o, int n) { return HostListDiff::sameName(older[o], newer[n]); });
    for (const AlignedPair& pair : pairs) {
        HostChange c = base;
        c.entryOld = pair.oldIndex;
        c.entryNew = pair.newIndex;
        // A missing side has a negative index, which must not reach older[] or newer[] below.
        if (pair.oldIndex < 0) {
            c.kind = HostChange::Kind::Added;
            out.push_back(c);
            continue;
        }
        if (pair.newIndex < 0) {
            c.kind = HostChange::Kind::Removed;
            out.push_back(c);
            continue;
        }
        if (pair.moved) {
            c.kind = HostChange::Kind::Moved;
            out.push_back(c);
        }
        c.fields = HostListDiff::changedFields(older[pair.oldIndex], newer[pair.newIndex]);
        if (c.fields != 0) {
            c.kind = HostChange::Kind::Changed;
            out.push_back(c);
        }
    }
}

// Compares position by position, so the same entries in another order count as different. The
// count test keeps b[i] in range.
template <typename List, typename Same> bool SameEntries(const List& a, const List& b, Same same) {
    if (a.count() != b.count()) {
        return false;
    }
    for (int i = 0; i < a.count(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Sets one bit per differing field: blocks that differ in Host and AutoOpen give 2 | 64 = 66.
// Target files and extensions are not covered here.
unsigned HostListDiff::changedFields(const HostBlock& a, const HostBlock& b) {
    unsigned fields = 0;
    auto text = [&fields](const auto& x, const auto& y, unsigned bit) {
        if (FieldText(x) != FieldText(y)) {
            fields |= bit;
        }
    };
    text(a.Name, b.Name, kHostName);
    text(a.Host, b.Host, kHostHost);
    text(a.UserID, b.UserID, kHostUserID);
    text(a.Password, b.Password, kHostPassword);
    text(a.InitDirectry, b.InitDirectry, kHostInitDirectry);
    text(a.LocalDirectry, b.LocalDirectry, kHostLocalDirectry);
    if (a.AutoOpen != b.AutoOpen) {
        fields |= kHostAutoOpen;
    }
    if (a.TransMode != b.TransMode) {
        fields |= kHostTransMode;
    }
    return fields;
}

unsigned HostListDiff::changedFields(const FileEntry& a, const FileEntry& b) {
    // The name is the entry's identity; a file of another name is another file.
    if (!sameName(a, b)) {
        // Not a set of real fields: it only makes a test against 0 fail for entries of different
        // names.
        return ~0u;
    }
    return a.FollowLinks != b.FollowLinks ? unsigned{kFileFollowLinks} : 0u;
}

unsigned HostListDiff::changedFields(const ExtEntry& a, const ExtEntry& b) {
    if (!sameName(a, b)) {
        return ~0u;
    }
    return (a.Binary != b.Binary ? unsigned{kExtBinary} : 0u) |
           (a.ConvOff != b.ConvOff ? unsigned{kExtConvOff} : 0u);
}

bool HostListDiff::sameHost(const HostRecord& a, const HostRecord& b) {
    return changedFields(a.block(), b.block()) == 0 &&
           SameEntries(
               a.Files, b.Files,
               [](const FileEntry& x, const FileEntry& y) { return changedFields(x, y) == 0; }) &&
           SameEntries(a.Exts, b.Exts, [](const ExtEntry& x, const ExtEntry& y) {
               return changedFields(x, y) == 0;
           });
}

// Leaves out the password, directories and modes, so a host with only a new password still matches
// its older self and comes out as Changed.
bool HostListDiff::sameIdentity(const HostBlock& a, const HostBlock& b) {
    return FieldText(a.Name) == FieldText(b.Name) && FieldText(a.Host) == FieldText(b.Host) &&
           FieldText(a.UserID) == FieldText(b.UserID);
}

bool HostListDiff::sameName(const HostBlock& a, const HostBlock& b) {
    return FieldText(a.Name) == FieldText(b.Name);
}

bool HostListDiff::sameName(const FileEntry& a, const FileEntry& b) {
    return FieldText(a.FileName) == FieldText(b.FileName);
}

bool HostListDiff::sameName(const ExtEntry& a, const ExtEntry& b) {
    return FieldText(a.ExtName) == FieldText(b.ExtName);
}

std::vector<HostChange> HostListDiff::compare(const HostList& older, const HostList& newer) {
    std::vector<HostChange> changes;
    const auto pairs = ListAlignment::align(
        older.count(), newer.count(),
        [&](int o, int n) { return sameIdentity(older[o], newer[n]); },
        [&](int o, int n) { return sameName(older[o], newer[n]); });
    for (const AlignedPair& pair : pairs) {
        HostChange c;
        c.hostOld = pair.oldIndex;
        c.hostNew = pair.newIndex;
        // A host on one side only gives this single change; its files and extensions are not
        // listed.
        if (pair.oldIndex < 0 || pair.newIndex < 0) {
            c.kind = pair.oldIndex < 0 ? HostChange::Kind::Added : HostChange::Kind::Removed;
            changes.push_back(c);
            continue;
        }
        const HostRecord& a = older[pair.oldIndex];
        const HostRecord& b = newer[pair.newIndex];
        if (pair.moved) {
            c.kind = HostChange::Kind::Moved;
            changes.push_back(c);
        }
        c.fields = changedFields(a.block(), b.block());
        if (c.fields != 0) {
            c.kind = HostChange::Kind::Changed;
            changes.push_back(c);
        }
        // The copy keeps hostOld and hostNew for the entry changes. Its fields are cleared because
        // c.fields may hold HostField bits, which would otherwise show up in Added, Removed and
        // Moved entries.
        HostChange entry = c;
        entry.fields = 0;
        entry.part = HostListPart::Files;
        if (!SameEntries(a.Files, b.Files, [](const FileEntry& x, const FileEntry& y) {
                return changedFields(x, y) == 0;
            })) {
            CompareEntries(a.Files, b.Files, entry, changes);
        }
        entry.part = HostListPart::Exts;
        if (!SameEntries(a.Exts, b.Exts, [](const ExtEntry& x, const ExtEntry& y) {
                return changedFields(x, y) == 0;
            })) {
            CompareEntries(a.Exts, b.Exts, entry, changes);
        }
    }
    return changes;
}

} // namespace tpconf
