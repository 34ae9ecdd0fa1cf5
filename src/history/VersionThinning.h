#pragma once

#include <vector>

namespace tpconf {

// Which kept versions of one host data file stay, so that the history of a file saved
// many times a day for years stays small while recent work stays whole:
//   - every version of the last 24 hours;
//   - then the newest of each day (UTC) for 30 days;
//   - then the newest of each month;
//   - past the byte budget, the oldest of those go first;
//   - the 20 newest always stay, whatever their size.
// It reads nothing but the times and sizes it is given, so planted names test it.
class VersionThinning {
public:
    struct Version {
        long long keptAt = 0; // seconds since the epoch, UTC
        long long size = 0;   // bytes
    };

    static constexpr long long kBudgetBytes = 512LL * 1024 * 1024;
    static constexpr int kAlwaysKept = 20;

    // The indices into `versions` (in any order) of those to delete, as of `now`.
    static std::vector<int> toRemove(const std::vector<Version>& versions, long long now,
                                     long long budgetBytes = kBudgetBytes);
};

} // namespace tpconf
