#include "VersionThinning.h"

#include <algorithm>
#include <numeric>

namespace tpconf {

namespace {

constexpr long long kDay = 24 * 60 * 60;

long long dayOf(long long t) {
    return t >= 0 ? t / kDay : (t - kDay + 1) / kDay;
}

// Months since 1970-01, from the civil date of the UTC day (Howard Hinnant's algorithm,
// exact for every day of the Gregorian calendar).
long long monthOf(long long t) {
    long long z = dayOf(t) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return year * 12 + (month - 1);
}

} // namespace

std::vector<int> VersionThinning::toRemove(const std::vector<Version>& versions, long long now,
                                           long long budgetBytes) {
    // Newest first; among equal times the later index counts as newer.
    std::vector<int> order(versions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return versions[static_cast<std::size_t>(a)].keptAt >
               versions[static_cast<std::size_t>(b)].keptAt;
    });

    std::vector<bool> kept(versions.size(), false);
    long long previousBucket = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const auto i = static_cast<std::size_t>(order[rank]);
        const long long t = versions[i].keptAt;
        const long long age = now - t;
        // Days and months are told apart by the range they fall in, so a day bucket and
        // a month bucket never compare equal.
        const long long bucket = age < 30 * kDay ? dayOf(t) : -1 - monthOf(t);
        const bool newestOfBucket = rank == 0 || bucket != previousBucket;
        kept[i] = static_cast<int>(rank) < kAlwaysKept || age < kDay || newestOfBucket;
        previousBucket = bucket;
    }

    // Over the budget, the oldest kept go first, never the newest few.
    long long total = 0;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (kept[i]) {
            total += versions[i].size;
        }
    }
    for (auto it = order.rbegin(); it != order.rend() && total > budgetBytes; ++it) {
        const auto rank = static_cast<int>(order.rend() - it - 1);
        if (rank < kAlwaysKept) {
            break;
        }
        const auto i = static_cast<std::size_t>(*it);
        if (kept[i]) {
            kept[i] = false;
            total -= versions[i].size;
        }
    }

    std::vector<int> remove;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (!kept[i]) {
            remove.push_back(static_cast<int>(i));
        }
    }
    return remove;
}

} // namespace tpconf
