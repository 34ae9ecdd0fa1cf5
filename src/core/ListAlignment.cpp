#include "ListAlignment.h"

#include <algorithm>
#include <cstdint>

namespace tpconf {

namespace {

// Pairs the longest common subsequence of old[o0, o1) and new[n0, n1) under `match`,
// into oldToNew / newToOld. On a tie an item of the newer list is passed over first, so
// that of two swapped items the one that stays in front keeps its place and the other
// reads as moved ahead of it.
void PairCommon(int o0, int o1, int n0, int n1, const ListAlignment::Match& match,
                std::vector<int>& oldToNew, std::vector<int>& newToOld) {
    // Common ends first: most compared lists differ in a few places only.
    while (o0 < o1 && n0 < n1 && match(o0, n0)) {
        oldToNew[o0] = n0;
        newToOld[n0] = o0;
        ++o0;
        ++n0;
    }
    while (o0 < o1 && n0 < n1 && match(o1 - 1, n1 - 1)) {
        --o1;
        --n1;
        oldToNew[o1] = n1;
        newToOld[n1] = o1;
    }
    const int rows = o1 - o0;
    const int columns = n1 - n0;
    if (rows == 0 || columns == 0) {
        return;
    }
    // length[i][j]: the longest common subsequence of old[o0 + i, o1) and new[n0 + j, n1).
    // Lists hold at most 255 items, so the lengths fit 16 bits.
    const int width = columns + 1;
    std::vector<std::uint16_t> length(static_cast<std::size_t>(rows + 1) * width, 0);
    auto at = [&](int i, int j) -> std::uint16_t& {
        return length[static_cast<std::size_t>(i) * width + j];
    };
    for (int i = rows - 1; i >= 0; --i) {
        for (int j = columns - 1; j >= 0; --j) {
            at(i, j) = match(o0 + i, n0 + j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                             : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    int i = 0;
    int j = 0;
    while (i < rows && j < columns) {
        if (match(o0 + i, n0 + j)) {
            oldToNew[o0 + i] = n0 + j;
            newToOld[n0 + j] = o0 + i;
            ++i;
            ++j;
        } else if (at(i, j + 1) >= at(i + 1, j)) {
            ++j;
        } else {
            ++i;
        }
    }
}

} // namespace

std::vector<AlignedPair> ListAlignment::align(int oldCount, int newCount, const Match& strict,
                                              const Match& loose) {
    std::vector<int> oldToNew(static_cast<std::size_t>(oldCount), -1);
    std::vector<int> newToOld(static_cast<std::size_t>(newCount), -1);
    PairCommon(0, oldCount, 0, newCount, strict, oldToNew, newToOld);

    // The gaps between anchors, each paired by the loose key.
    {
        const std::vector<int> anchors = oldToNew;
        int o = 0;
        int n = 0;
        for (int i = 0; i <= oldCount; ++i) {
            if (i < oldCount && anchors[i] < 0) {
                continue;
            }
            const int nextNew = i < oldCount ? anchors[i] : newCount;
            if (i > o && nextNew > n) {
                PairCommon(o, i, n, nextNew, loose, oldToNew, newToOld);
            }
            o = i + 1;
            n = nextNew + 1;
        }
    }

    std::vector<bool> moved(static_cast<std::size_t>(newCount), false);
    for (const ListAlignment::Match* match : {&strict, &loose}) {
        for (int n = 0; n < newCount; ++n) {
            if (newToOld[n] >= 0) {
                continue;
            }
            for (int o = 0; o < oldCount; ++o) {
                if (oldToNew[o] < 0 && (*match)(o, n)) {
                    oldToNew[o] = n;
                    newToOld[n] = o;
                    moved[n] = true;
                    break;
                }
            }
        }
    }

    // Removed items stand before the items added or moved in at the same place, as a
    // line diff puts its removed lines first.
    std::vector<AlignedPair> pairs;
    pairs.reserve(static_cast<std::size_t>(oldCount + newCount));
    std::vector<AlignedPair> pending;
    int o = 0;
    auto removedUpTo = [&](int end) {
        for (; o < end; ++o) {
            if (oldToNew[o] < 0) {
                pairs.push_back({o, -1, false});
            }
        }
        pairs.insert(pairs.end(), pending.begin(), pending.end());
        pending.clear();
    };
    for (int n = 0; n < newCount; ++n) {
        const int old = newToOld[n];
        if (old >= 0 && !moved[n]) {
            removedUpTo(old);
            o = old + 1;
            pairs.push_back({old, n, false});
        } else {
            pending.push_back({old, n, moved[n]});
        }
    }
    removedUpTo(oldCount);
    return pairs;
}

} // namespace tpconf
