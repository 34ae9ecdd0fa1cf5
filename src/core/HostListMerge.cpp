/*
 * Merges two edited host lists, ours and theirs, against the base they both started from.
 * MergeList does the work for hosts, target files and extensions alike, with a traits type telling
 * it how to match, name, copy and merge items; merging a matched host calls MergeList again for
 * its two entry lists. SideMap relates each side to the base, then the result is built as slots in
 * our order, into which their additions and moves are worked. Where both sides disagree, our
 * version or our removal stands and a conflict is recorded in the vector shared through Context.
 */
#include "HostListMerge.h"

#include "FixedText.h"
#include "ListAlignment.h"

#include <cstring>
#include <memory>

namespace tpconf {

namespace {

// The reference lets nested merges append to the caller's vector. `host` stays empty while hosts
// themselves are merged.
struct Context {
    std::vector<MergeConflict>& conflicts;
    std::string host; // the host whose entries are merged
};

// The field the merge takes: ours unless only theirs changed it. Adds `bit` to
// `conflicting` when both changed it differently.
template <typename Field, typename Equal>
void PickField(const Field& base, const Field& ours, const Field& theirs, Field& out, unsigned bit,
               unsigned& conflicting, Equal equal) {
    // `out` must already hold ours, so returning keeps it. With base 0, ours 0 and theirs 2 the
    // copy below takes 2; with base 0, ours 1 and theirs 2 the result stays 1 and `bit` is marked;
    // with ours and theirs both 2 there is no conflict.
    if (equal(ours, theirs) || !equal(ours, base)) {
        if (!equal(ours, theirs) && !equal(theirs, base)) {
            conflicting |= bit;
        }
        return;
    }
    // Field may be a char array, which cannot be assigned.
    std::memcpy(&out, &theirs, sizeof(Field));
}

template <std::size_t N> bool SameText(const char (&a)[N], const char (&b)[N]) {
    return FieldText(a) == FieldText(b);
}

bool SameByte(std::uint8_t a, std::uint8_t b) {
    return a == b;
}

// Declared ahead because HostTraits::merge calls it for a host's entry lists.
template <typename List>
List MergeList(const List& base, const List& ours, const List& theirs, Context& context);

// Hosts that match by `strict` may still differ in password, directories, modes or entries. That
// is why `same`, which compares the whole host, decides whether a side changed it.
struct HostTraits {
    using Item = HostRecord;
    static constexpr HostListPart part = HostListPart::Hosts;
    static bool strict(const HostRecord& a, const HostRecord& b) {
        return HostListDiff::sameIdentity(a, b);
    }
    static bool loose(const HostRecord& a, const HostRecord& b) {
        return HostListDiff::sameName(a, b);
    }
    static bool same(const HostRecord& a, const HostRecord& b) {
        return HostListDiff::sameHost(a, b);
    }
    static std::string name(const HostRecord& a) { return std::string(FieldText(a.Name)); }
    static std::unique_ptr<HostRecord> copy(const HostRecord& a) { return CopyHostRecord(a); }

    static std::unique_ptr<HostRecord> merge(const HostRecord& base, const HostRecord& ours,
                                             const HostRecord& theirs, Context& context) {
        auto out = std::make_unique<HostRecord>();
        // PickField writes only the fields taken from theirs, so the others have to be ours
        // beforehand.
        out->block() = ours.block();
        unsigned conflicting = 0;
        auto text = [&](auto member, unsigned bit) {
            PickField(base.*member, ours.*member, theirs.*member, out.get()->*member, bit,
                      conflicting, [](const auto& a, const auto& b) { return SameText(a, b); });
        };
        auto byte = [&](auto member, unsigned bit) {
            PickField(base.*member, ours.*member, theirs.*member, out.get()->*member, bit,
                      conflicting, SameByte);
        };
        text(&HostBlock::Name, kHostName);
        text(&HostBlock::Host, kHostHost);
        text(&HostBlock::UserID, kHostUserID);
        text(&HostBlock::Password, kHostPassword);
        text(&HostBlock::InitDirectry, kHostInitDirectry);
        text(&HostBlock::LocalDirectry, kHostLocalDirectry);
        byte(&HostBlock::AutoOpen, kHostAutoOpen);
        byte(&HostBlock::TransMode, kHostTransMode);
        // Recorded before the lists are merged, so a host's field conflict comes ahead of those of
        // its entries. It carries our name, while the entries' conflicts carry the merged one.
        if (conflicting != 0) {
            MergeConflict conflict;
            conflict.host = name(ours);
            conflict.fields = conflicting;
            context.conflicts.push_back(conflict);
        }
        Context inner{context.conflicts, name(*out)};
        out->Files = MergeList(base.Files, ours.Files, theirs.Files, inner);
        out->Exts = MergeList(base.Exts, ours.Exts, theirs.Exts, inner);
        return out;
    }
};

// Copies the object's bytes, which is valid only while the entry types stay trivially copyable.
template <typename Entry> std::unique_ptr<Entry> CopyEntry(const Entry& a) {
    auto copy = std::make_unique<Entry>();
    std::memcpy(static_cast<void*>(copy.get()), &a, sizeof(Entry));
    return copy;
}

// For entries `strict` is full equality, so `same` can forward to it. `merge` weighs only
// FollowLinks and keeps the name from ours.
struct FileTraits {
    using Item = FileEntry;
    static constexpr HostListPart part = HostListPart::Files;
    static bool strict(const FileEntry& a, const FileEntry& b) {
        return HostListDiff::changedFields(a, b) == 0;
    }
    static bool loose(const FileEntry& a, const FileEntry& b) {
        return HostListDiff::sameName(a, b);
    }
    static bool same(const FileEntry& a, const FileEntry& b) { return strict(a, b); }
    static std::string name(const FileEntry& a) { return std::string(FieldText(a.FileName)); }
    static std::unique_ptr<FileEntry> copy(const FileEntry& a) { return CopyEntry(a); }
    static std::unique_ptr<FileEntry> merge(const FileEntry& base, const FileEntry& ours,
                                            const FileEntry& theirs, Context& context) {
        auto out = copy(ours);
        unsigned conflicting = 0;
        PickField(base.FollowLinks, ours.FollowLinks, theirs.FollowLinks, out->FollowLinks,
                  kFileFollowLinks, conflicting, SameByte);
        if (conflicting != 0) {
            context.conflicts.push_back(
                {MergeConflict::Kind::Fields, part, context.host, name(ours), conflicting, 0});
        }
        return out;
    }
};

// The two settings are merged independently: from base Binary 0, ConvOff 0, our Binary 1 and their
// ConvOff 1 give 1 and 1 without a conflict.
struct ExtTraits {
    using Item = ExtEntry;
    static constexpr HostListPart part = HostListPart::Exts;
    static bool strict(const ExtEntry& a, const ExtEntry& b) {
        return HostListDiff::changedFields(a, b) == 0;
    }
    static bool loose(const ExtEntry& a, const ExtEntry& b) { return HostListDiff::sameName(a, b); }
    static bool same(const ExtEntry& a, const ExtEntry& b) { return strict(a, b); }
    static std::string name(const ExtEntry& a) { return std::string(FieldText(a.ExtName)); }
    static std::unique_ptr<ExtEntry> copy(const ExtEntry& a) { return CopyEntry(a); }
    static std::unique_ptr<ExtEntry> merge(const ExtEntry& base, const ExtEntry& ours,
                                           const ExtEntry& theirs, Context& context) {
        auto out = copy(ours);
        unsigned conflicting = 0;
        PickField(base.Binary, ours.Binary, theirs.Binary, out->Binary, kExtBinary, conflicting,
                  SameByte);
        PickField(base.ConvOff, ours.ConvOff, theirs.ConvOff, out->ConvOff, kExtConvOff,
                  conflicting, SameByte);
        if (conflicting != 0) {
            context.conflicts.push_back(
                {MergeConflict::Kind::Fields, part, context.host, name(ours), conflicting, 0});
        }
        return out;
    }
};

// Only declared, so using MergeList with a list type that has no specialisation fails to compile.
template <typename List> struct TraitsOf;
template <> struct TraitsOf<HostList> { using Type = HostTraits; };
template <> struct TraitsOf<FileList> { using Type = FileTraits; };
template <> struct TraitsOf<ExtList> { using Type = ExtTraits; };

// How one side stands against the base.
template <typename List, typename Traits> struct SideMap {
    // Everything starts as unmatched, and only pairs with both indices fill the maps. If base
    // holds A, B and the side holds B, C, and just the Bs match, toSide is {-1, 0} and fromBase is
    // {1, -1}: A was removed and C added.
    SideMap(const List& base, const List& side)
        : toSide(static_cast<std::size_t>(base.count()), -1),
          fromBase(static_cast<std::size_t>(side.count()), -1),
          moved(static_cast<std::size_t>(base.count()), false) {
        const auto pairs = ListAlignment::align(
            base.count(), side.count(),
            [&](int b, int s) { return Traits::strict(base[b], side[s]); },
            [&](int b, int s) { return Traits::loose(base[b], side[s]); });
        for (const AlignedPair& pair : pairs) {
            if (pair.oldIndex >= 0 && pair.newIndex >= 0) {
                toSide[pair.oldIndex] = pair.newIndex;
                fromBase[pair.newIndex] = pair.oldIndex;
                moved[pair.oldIndex] = pair.moved;
            }
        }
    }
    std::vector<int> toSide;
    // Indexed by the side's position and holding the base position, the reverse of toSide; `moved`
    // is indexed by base position again.
    std::vector<int> fromBase;
    std::vector<bool> moved;
};

template <typename List>
List MergeList(const List& base, const List& ours, const List& theirs, Context& context) {
    using Traits = typename TraitsOf<List>::Type;
    using Item = typename Traits::Item;
    const SideMap<List, Traits> ourMap(base, ours);
    const SideMap<List, Traits> theirMap(base, theirs);

    auto conflict = [&](MergeConflict::Kind kind, const Item& item) {
        MergeConflict c;
        c.kind = kind;
        c.part = Traits::part;
        if (Traits::part == HostListPart::Hosts) {
            c.host = Traits::name(item);
        } else {
            c.host = context.host;
            c.entry = Traits::name(item);
        }
        context.conflicts.push_back(c);
    };

    // The result in our order first; `theirs` is the item of theirs each one stands for.
    struct Slot {
        // `theirs` is -1 where theirs has no counterpart. `theirAddition` marks what is dropped
        // when the list grows too long; `ourAddition` marks items that ours alone added, which
        // their additions are placed behind.
        std::unique_ptr<Item> item;
        int theirs = -1;
        bool theirAddition = false;
        bool ourAddition = false;
    };
    std::vector<Slot> slots;
    // Read only for their additions: it keeps two equal additions of ours from claiming the same
    // item, and keeps a claimed one from being added again below.
    std::vector<bool> theirsTaken(static_cast<std::size_t>(theirs.count()), false);
    for (int o = 0; o < ours.count(); ++o) {
        const int b = ourMap.fromBase[o];
        if (b < 0) {
            // Our addition; theirs may have added the same.
            int same = -1;
            for (int t = 0; t < theirs.count() && same < 0; ++t) {
                if (theirMap.fromBase[t] < 0 && !theirsTaken[t] &&
                    Traits::strict(ours[o], theirs[t])) {
                    same = t;
                }
            }
            if (same >= 0) {
                theirsTaken[same] = true;
                // Can be true only for hosts, since for entries `strict` and `same` are one test.
                // Our version goes into the result either way.
                if (!Traits::same(ours[o], theirs[same])) {
                    conflict(MergeConflict::Kind::AddedDifferently, ours[o]);
                }
            }
            slots.push_back({Traits::copy(ours[o]), same, false, same < 0});
            continue;
        }
        const int t = theirMap.toSide[b];
        // Theirs removed the item. If ours left it as it was, the removal is accepted by making no
        // slot; if ours changed it, ours is kept and the conflict recorded.
        if (t < 0) {
            if (!Traits::same(base[b], ours[o])) {
                conflict(MergeConflict::Kind::ChangedAndRemoved, ours[o]);
                slots.push_back({Traits::copy(ours[o]), -1, false});
            }
            continue;
        }
        theirsTaken[t] = true;
        slots.push_back({Traits::merge(base[b], ours[o], theirs[t], context), t, false});
    }
    // Items that ours removed and theirs kept get no slot, so our removal stands; it is a conflict
    // only if theirs changed the item.
    for (int b = 0; b < base.count(); ++b) {
        const int t = theirMap.toSide[b];
        if (ourMap.toSide[b] < 0 && t >= 0) {
            theirsTaken[t] = true;
            if (!Traits::same(base[b], theirs[t])) {
                conflict(MergeConflict::Kind::RemovedAndChanged, theirs[t]);
            }
        }
    }

    // Their additions and moves go after the item they follow in theirs, and after our
    // own additions there, as both sides' lines added at one place follow each other.
    auto slotOf = [&slots](int t) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].theirs == t) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Walks back through theirs to the nearest item that has a slot, or falls back to the front.
    // With base A, B, ours A, Y, B and theirs A, X, B, the slots are A, Y, B: X follows A, so it
    // starts at 1, passes our Y and lands at 2, giving A, Y, X, B.
    auto placeAfterPredecessor = [&](int t) {
        int at = 0;
        for (int p = t - 1; p >= 0; --p) {
            const int found = slotOf(p);
            if (found >= 0) {
                at = found + 1;
                break;
            }
        }
        while (at < static_cast<int>(slots.size()) && slots[at].ourAddition) {
            ++at;
        }
        return at;
    };
    int added = 0;
    // Ascending order matters: when theirs added two items in a row, the first already has its
    // slot when the second looks for its predecessor.
    for (int t = 0; t < theirs.count(); ++t) {
        const int b = theirMap.fromBase[t];
        if (b < 0 && !theirsTaken[t]) {
            const int at = placeAfterPredecessor(t);
            slots.insert(slots.begin() + at, Slot{Traits::copy(theirs[t]), t, true, false});
            ++added;
            continue;
        }
        if (b < 0 || !theirMap.moved[b]) {
            continue;
        }
        // An item that theirs moved but ours removed has no slot and stays out.
        const int from = slotOf(t);
        if (from < 0) {
            continue;
        }
        // Taken out before the new place is sought, so `from` and `at` both count the list without
        // it. Equal values mean it already stands where theirs wants it, which is no conflict even
        // if both sides moved it.
        Slot slot = std::move(slots[from]);
        slots.erase(slots.begin() + from);
        const int at = placeAfterPredecessor(t);
        if (ourMap.moved[b] && at != from) {
            // Both moved it, to other places: ours stands.
            conflict(MergeConflict::Kind::Order, *slot.item);
            slots.insert(slots.begin() + from, std::move(slot));
            continue;
        }
        slots.insert(slots.begin() + at, std::move(slot));
    }

    // Their additions are left out together, not just the excess: with room for two and three
    // added, all three go. What remains stems from one item of ours each, so it is no longer than
    // our list.
    if (static_cast<int>(slots.size()) > kMaxListItems) {
        MergeConflict c;
        c.kind = MergeConflict::Kind::TooMany;
        c.part = Traits::part;
        c.host = Traits::part == HostListPart::Hosts ? std::string() : context.host;
        c.leftOut = added;
        context.conflicts.push_back(c);
        std::vector<Slot> kept;
        for (Slot& slot : slots) {
            if (!slot.theirAddition) {
                kept.push_back(std::move(slot));
            }
        }
        slots.swap(kept);
    }

    List merged;
    merged.reserve(static_cast<int>(slots.size()));
    for (Slot& slot : slots) {
        merged.append(std::move(slot.item));
    }
    return merged;
}

} // namespace

// `out` is touched only by the final swap, so it may be the same object as one of the inputs.
// Conflicts are appended; what the vector already holds stays.
void HostListMerge::merge(const HostList& base, const HostList& ours, const HostList& theirs,
                          HostList& out, std::vector<MergeConflict>& conflicts) {
    Context context{conflicts, std::string()};
    HostList merged = MergeList(base, ours, theirs, context);
    out.swap(merged);
}

} // namespace tpconf
