#pragma once

#include "HostRecord.h"

#include <cstdint>
#include <vector>

namespace tpconf {

// The fields of a host, as bits of a changed-field mask, in the host dialog's order.
enum HostField : unsigned {
    kHostName = 1u << 0,
    kHostHost = 1u << 1,
    kHostUserID = 1u << 2,
    kHostPassword = 1u << 3,
    kHostInitDirectry = 1u << 4,
    kHostLocalDirectry = 1u << 5,
    kHostAutoOpen = 1u << 6,
    kHostTransMode = 1u << 7,
};
// The fields of target files and extensions besides their names.
enum EntryField : unsigned {
    kFileFollowLinks = 1u << 0,
    kExtBinary = 1u << 0,
    kExtConvOff = 1u << 1,
};

// Which list of a host an entry change or a conflict is about.
enum class HostListPart : std::uint8_t { Hosts, Files, Exts };

// One change between two host lists, one line of a report. A host that moved and changed
// gives two: a Moved and a Changed. Indices count from 0; -1 where the side has no item.
struct HostChange {
    enum class Kind : std::uint8_t { Added, Removed, Changed, Moved };
    Kind kind = Kind::Changed;
    // Hosts, or the target files or extensions of the host at hostOld / hostNew.
    HostListPart part = HostListPart::Hosts;
    int hostOld = -1;
    int hostNew = -1;
    // The entry, for a change of target files or extensions.
    int entryOld = -1;
    int entryNew = -1;
    // Changed: the changed fields (HostField or EntryField bits).
    unsigned fields = 0;
};

// Compares two host lists by their hosts, not by their bytes: the fields as they are read,
// so that the same hosts under another scramble key are the same. Hosts are aligned by
// ListAlignment (name, host name and user ID; then name), their target files and
// extensions by name.
class HostListDiff {
public:
    // The changes from `older` to `newer` in reading order; none when the hosts are the
    // same.
    static std::vector<HostChange> compare(const HostList& older, const HostList& newer);

    // The changed fields (HostField bits) of two host blocks.
    static unsigned changedFields(const HostBlock& a, const HostBlock& b);
    static unsigned changedFields(const FileEntry& a, const FileEntry& b);
    static unsigned changedFields(const ExtEntry& a, const ExtEntry& b);

    // Same fields, target files and extensions, in the same order.
    static bool sameHost(const HostRecord& a, const HostRecord& b);

    // The keys hosts and entries are aligned by.
    static bool sameIdentity(const HostBlock& a, const HostBlock& b);
    static bool sameName(const HostBlock& a, const HostBlock& b);
    static bool sameName(const FileEntry& a, const FileEntry& b);
    static bool sameName(const ExtEntry& a, const ExtEntry& b);
};

} // namespace tpconf
