/*
 * Checks how a scramble key is formed from two random draws, how it scrambles a password in place,
 * and how KeyDrawer picks a key for a host list. KeyDrawer takes its clock and its random source
 * from outside, so the tests fix the time with a lambda and the draws with ScriptedRandom. The
 * sequence of ClassicRandom is pinned to known numbers.
 */
#include "KeyDrawer.h"
#include "ClassicRandom.h"
#include "FixedText.h"
#include "ScrambleKey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace tpconf;

namespace {

// Hands out a fixed sequence of draws and remembers the seed it got.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws, std::uint32_t* seenSeed = nullptr)
        : draws_(std::move(draws)), seenSeed_(seenSeed) {}
    void seed(std::uint32_t seed) override {
        if (seenSeed_) {
            *seenSeed_ = seed;
        }
        // Seeding starts the script over, as seeding a real generator restarts its sequence.
        next_ = 0;
    }
    // Wraps around at the end, so a short script can serve endless draws. The script must not be
    // empty, since its size is the divisor.
    int draw() override { return draws_[next_++ % draws_.size()]; }

private:
    std::vector<int> draws_;
    std::uint32_t* seenSeed_;
    std::size_t next_ = 0;
};

HostList HostsWithPassword(const char* password) {
    HostList hosts;
    hosts.append(std::make_unique<HostRecord>());
    StoreText(hosts[0].Password, password);
    return hosts;
}

} // namespace

TEST(ScrambleKey, IsEightUpperCaseHexDigitsOfTheTwoDraws) {
    EXPECT_EQ(ScrambleKey::FromDraws(0, 0).text(), "00000000");
    EXPECT_EQ(ScrambleKey::FromDraws(0, 1).text(), "00000001");
    EXPECT_EQ(ScrambleKey::FromDraws(0x7FFF, 0x7FFF).text(), "7FFF7FFF");
    EXPECT_EQ(ScrambleKey::FromDraws(0x0ABC, 0x7DEF).text(), "0ABC7DEF");
    // 0x08 is the XOR of the eight characters of "12345678": the high halves cancel out and the
    // digits 1 to 8 leave 8.
    EXPECT_EQ(ScrambleKey::FromDraws(0x1234, 0x5678).keyByte(), 0x08);
    EXPECT_EQ(ScrambleKey::FromDraws(0, 0).keyByte(), 0x00);
}

TEST(ScrambleKey, KeyByteOfADrawnKeyStaysInItsTwoRanges) {
    // 0x7FFF is a multiple of 7, so both ends of the draw range are reached.
    for (int r = 0; r <= 0x7FFF; r += 7) {
        const std::uint8_t k = ScrambleKey::FromDraws(r, 0x7FFF - r).keyByte();
        // Digits are 0x3_ and the letters A to F 0x4_. XORed over eight characters, an even number
        // of letters leaves 0 in the high half and an odd number leaves 7.
        EXPECT_TRUE(k <= 0x0F || (k >= 0x70 && k <= 0x7F)) << r;
    }
}

TEST(ScrambleKey, ScramblingTwiceRestoresAndStopsAtTheNul) {
    char password[16];
    // Six letters, the NUL and nine more bytes make 16; a string copy would stop at the NUL and
    // lose the tail.
    std::memcpy(password, "secret\0tail-byte", 16);
    char original[16];
    std::memcpy(original, password, 16);
    const ScrambleKey key = ScrambleKey::FromDraws(0x1234, 0x5678);

    ScramblePassword(password, key);
    EXPECT_EQ(password[0], 's' ^ 0x08);
    EXPECT_EQ(std::memcmp(password + 6, original + 6, 10), 0) << "NUL and what follows untouched";
    ScramblePassword(password, key);
    EXPECT_EQ(std::memcmp(password, original, 16), 0);
}

TEST(ClassicRandom, DrawsFollowTheClassicSequence) {
    ClassicRandom random;
    random.seed(1);
    // The numbers rand() of the Windows C runtime gives after srand(1).
    EXPECT_EQ(random.draw(), 41);
    EXPECT_EQ(random.draw(), 18467);
    EXPECT_EQ(random.draw(), 6334);
}

TEST(KeyDrawer, SeedsWithTheClockSoTheSameSecondGivesTheSameKey) {
    std::uint32_t seed = 0;
    KeyDrawer fixed([] { return std::int64_t{1700000000}; },
                    std::make_unique<ScriptedRandom>(std::vector<int>{0x0ABC, 0x7DEF}, &seed));
    EXPECT_EQ(fixed.drawFor(HostList{}).text(), "0ABC7DEF");
    EXPECT_EQ(seed, 1700000000u);

    std::int64_t now = 1000;
    KeyDrawer ticking([&now] { return now; }, std::make_unique<ClassicRandom>());
    const ScrambleKey first = ticking.drawFor(HostList{});
    // The clock has not moved, so the second call must seed again with 1000 rather than draw on
    // from where the first stopped.
    EXPECT_EQ(ticking.drawFor(HostList{}), first);
    now = 1001;
    EXPECT_NE(ticking.drawFor(HostList{}), first);
}

TEST(KeyDrawer, DrawsAgainWhileTheKeyByteIsAPasswordByte) {
    // "12345678" has key byte 0x08, "00000001" has 0x01.
    KeyDrawer keys([] { return std::int64_t{0}; },
                   std::make_unique<ScriptedRandom>(std::vector<int>{0x1234, 0x5678, 0, 1}));
    // XOR with 0x08 would turn the password's last byte into a NUL and cut the text short, so the
    // first pair is passed over.
    EXPECT_EQ(keys.drawFor(HostsWithPassword("ab\x08")).text(), "00000001");
}

TEST(KeyDrawer, EndsWithKeyByteZeroWhenEveryDrawClashes) {
    KeyDrawer keys([] { return std::int64_t{0}; },
                   std::make_unique<ScriptedRandom>(std::vector<int>{0x1234, 0x5678}));
    // The script repeats the one clashing pair for ever, so the drawer has to stop trying. Key
    // byte 0 cannot clash, since a password ends at its first NUL.
    const ScrambleKey key = keys.drawFor(HostsWithPassword("\x08"));
    EXPECT_EQ(key.keyByte(), 0);
}
