/*
 * Checks the names that versions are stored under and the choice of which versions to drop.
 * Neither part touches the disk: names are built and parsed as strings, and thinning gets a list
 * of times and sizes, a fixed now and a budget. The kept helper turns the indexes that toRemove
 * returns into the set of surviving times, which the tests compare with what each rule should
 * leave. The rules overlap, so each test picks its times so that the rule in question decides.
 */
#include "VersionThinning.h"
#include "VersionName.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <set>

using namespace tpconf;

namespace {

constexpr long long kHour = 60 * 60;
constexpr long long kDay = 24 * kHour;

long long utc(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc()).toSecsSinceEpoch();
}

// The keptAt times that survive.
std::set<long long> kept(const std::vector<VersionThinning::Version>& versions, long long now,
                         long long budget = VersionThinning::kBudgetBytes) {
    // toRemove answers with indexes into the list it was given, so the list must not be reordered
    // before they are used.
    const std::vector<int> removed = VersionThinning::toRemove(versions, now, budget);
    // A set drops equal times, so a size check is only right if each version in a test has its own
    // time.
    std::set<long long> result;
    for (int i = 0; i < static_cast<int>(versions.size()); ++i) {
        if (std::find(removed.begin(), removed.end(), i) == removed.end()) {
            result.insert(versions[static_cast<std::size_t>(i)].keptAt);
        }
    }
    return result;
}

} // namespace

TEST(VersionNameTest, WritesAndReadsTheUtcTimeAndHash) {
    const long long t = utc(2026, 12, 18, 14, 3, 22);
    const VersionName name = VersionName::of(t, QByteArray("abc"));
    // SHA-256("abc") starts ba7816bf.
    EXPECT_EQ(name.fileName(), QStringLiteral("20261218T140322Z-ba7816bf.TPD"));
    const auto back = VersionName::parse(name.fileName());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->keptAt, t);
    EXPECT_EQ(back->hashPrefix, QStringLiteral("ba7816bf"));
}

TEST(VersionNameTest, AnythingElseIsNoVersion) {
    // The whole name has to match: nothing may stand before or after it, the Z is required, and
    // the hash is eight lower-case digits. The digits must also form a real time, which month 13,
    // day 40, hour 25 do not.
    for (const char* junk : {"file.json", "20261218T140322Z-ba7816bf.TPD.tmp",
                             "20261218T140322Z-BA7816BF.TPD", "20261218T140322-ba7816bf.TPD",
                             "20261340T250000Z-ba7816bf.TPD", "../20261218T140322Z-ba7816bf.TPD",
                             "20261218T140322Z-ba7816b.TPD", "x20261218T140322Z-ba7816bf.TPD"}) {
        EXPECT_FALSE(VersionName::parse(QString::fromUtf8(junk)).has_value()) << junk;
    }
    // A time that a daylight-saving gap skips in some places is still a UTC time.
    EXPECT_TRUE(VersionName::parse(QStringLiteral("20260329T023000Z-00000000.TPD")).has_value());
}

TEST(VersionThinningTest, KeepsTheLastDayWholeThenOnePerDayThenOnePerMonth) {
    const long long now = utc(2026, 12, 18, 12);
    std::vector<VersionThinning::Version> versions;
    // 30 saves in the last 24 hours: all stay.
    for (int i = 0; i < 30; ++i) {
        // The oldest of these is 29 * 40 = 1160 minutes old, a little over 19 hours. They also
        // fill the places of the twenty newest, so that rule cannot rescue any of the older saves
        // below.
        versions.push_back({now - i * 40 * 60, 100});
    }
    // Three saves a day from 2 to 20 days ago: the newest of each day stays.
    for (int day = 2; day <= 20; ++day) {
        // Midnight UTC of that day. The latest save two days ago, at 17:00, is 43 hours before now
        // and so past the last day; the earliest, 20 days and 3 hours ago, is still within 30
        // days.
        const long long base = utc(2026, 12, 18) - day * kDay;
        for (int h : {9, 13, 17}) {
            versions.push_back({base + h * kHour, 100});
        }
    }
    // Saves in March, April and May: the newest of each month stays.
    for (int month = 3; month <= 5; ++month) {
        for (int d : {2, 10, 20}) {
            versions.push_back({utc(2026, month, d, 8), 100});
        }
    }
    const std::set<long long> result = kept(versions, now);

    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(result.count(now - i * 40 * 60)) << "hour save " << i;
    }
    for (int day = 2; day <= 20; ++day) {
        const long long base = utc(2026, 12, 18) - day * kDay;
        EXPECT_TRUE(result.count(base + 17 * kHour)) << "day " << day;
        EXPECT_FALSE(result.count(base + 9 * kHour)) << "day " << day;
        EXPECT_FALSE(result.count(base + 13 * kHour)) << "day " << day;
    }
    for (int month = 3; month <= 5; ++month) {
        EXPECT_TRUE(result.count(utc(2026, month, 20, 8))) << "month " << month;
        EXPECT_FALSE(result.count(utc(2026, month, 2, 8))) << "month " << month;
        EXPECT_FALSE(result.count(utc(2026, month, 10, 8))) << "month " << month;
    }
    // All 30 recent saves, one for each of the 19 days from 2 to 20, and one for each of three
    // months.
    EXPECT_EQ(result.size(), 30u + 19u + 3u);
}

TEST(VersionThinningTest, TheTwentyNewestStayEvenWhenOld) {
    const long long now = utc(2026, 12, 18);
    std::vector<VersionThinning::Version> versions;
    // 25 saves on one day two years ago.
    for (int i = 0; i < 25; ++i) {
        // One save a minute from 0:00 to 0:24. They share one day and one month, so the monthly
        // rule alone would leave just the last; the other 19 stay because they are among the
        // twenty newest.
        versions.push_back({utc(2024, 6, 1, 0, i), 100});
    }
    const std::set<long long> result = kept(versions, now);
    EXPECT_EQ(result.size(), 20u);
    for (int i = 5; i < 25; ++i) {
        EXPECT_TRUE(result.count(utc(2024, 6, 1, 0, i)));
    }
}

TEST(VersionThinningTest, OverTheBudgetTheOldestGoFirstButNeverTheNewestTwenty) {
    const long long now = utc(2026, 12, 18, 12);
    std::vector<VersionThinning::Version> versions;
    // 30 saves in the last day of 10 bytes each, a budget of 250 bytes.
    for (int i = 0; i < 30; ++i) {
        versions.push_back({now - i * 60, 10});
    }
    // 30 saves of 10 bytes make 300, which is 50 over the budget, so the five oldest go and 25
    // stay.
    std::set<long long> result = kept(versions, now, 250);
    EXPECT_EQ(result.size(), 25u);
    EXPECT_TRUE(result.count(now));
    EXPECT_FALSE(result.count(now - 29 * 60));

    // A budget smaller than the twenty newest: they stay all the same.
    result = kept(versions, now, 50);
    EXPECT_EQ(result.size(), 20u);
    EXPECT_TRUE(result.count(now - 19 * 60));
}

TEST(VersionThinningTest, NothingToThinInASmallHistory) {
    const long long now = utc(2026, 12, 18);
    EXPECT_TRUE(VersionThinning::toRemove({}, now).empty());
    // Here the older version comes first, while the lists above start with the newest: the caller
    // need not sort.
    EXPECT_TRUE(VersionThinning::toRemove({{now - 400 * kDay, 5}, {now, 5}}, now).empty());
}
