#pragma once

#include <functional>
#include <vector>

namespace tpconf {

// One row of two aligned lists: an item of the older list, of the newer one, or both.
struct AlignedPair {
    int oldIndex = -1; // -1: the item was added
    int newIndex = -1; // -1: the item was removed
    // Paired across other pairs: the item changed its place among the others.
    bool moved = false;
};

// Lines up two lists as a line diff lines up lines, so that insertions, duplicates and
// moves read naturally. Items are compared by two keys: a strict one that says "this is
// the same item" (a host's name, host name and user ID) and a loose one that says "this
// is the item, changed" (its name).
//
// 1. The longest common subsequence by the strict key anchors the pairs, so that among
//    items of equal names the one that kept its host name and user ID is paired.
// 2. Between two anchors, a common subsequence by the loose key pairs changed items.
// 3. What is left pairs up out of order, strict key first, in list order: moves.
// 4. What is left still was removed or added; a renamed item is one of each.
class ListAlignment {
public:
    using Match = std::function<bool(int oldIndex, int newIndex)>;

    // The pairs in reading order: the newer list's order, with each removed item where
    // it stood among the items kept in place.
    static std::vector<AlignedPair> align(int oldCount, int newCount, const Match& strict,
                                          const Match& loose);
};

} // namespace tpconf
