#pragma once

#include "HostListDiff.h"
#include "HostRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tpconf {

// One place where a three-way merge kept our side instead of taking both.
struct MergeConflict {
    enum class Kind : std::uint8_t {
        Fields,            // both sides changed these fields, differently
        ChangedAndRemoved, // we changed it, they removed it
        RemovedAndChanged, // we removed it, they changed it
        AddedDifferently,  // both added it (same key), with other contents
        Order,             // both moved it, to other places
        TooMany,           // taking their additions would pass 255; none were taken
    };
    Kind kind = Kind::Fields;
    HostListPart part = HostListPart::Hosts;
    // The host's name (CP932 bytes): ours where we have it, else the base's or theirs.
    std::string host;
    // The target file's or extension's name, for the Files and Exts parts.
    std::string entry;
    // Fields: the fields (HostField or EntryField bits).
    unsigned fields = 0;
    // TooMany: how many of their additions were left out.
    int leftOut = 0;
};

// A three-way merge of host lists by host and by field, as git's merge driver does it.
// Both sides are aligned with the base as HostListDiff aligns them. A change made on one
// side is taken; the same change made on both is taken once. Where the sides disagree (a
// field changed differently, a host changed on one side and removed on the other) ours
// is kept and the conflict is reported. Target files and extensions merge the same way,
// by name; additions and moves of theirs go in after the item they follow there.
class HostListMerge {
public:
    // The merged list into `out` (passed empty); each conflict appended to `conflicts`.
    static void merge(const HostList& base, const HostList& ours, const HostList& theirs,
                      HostList& out, std::vector<MergeConflict>& conflicts);
};

} // namespace tpconf
