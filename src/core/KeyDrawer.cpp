/*
 * Picks the key for a save: it marks each byte value the hosts' passwords use, then draws keys
 * until one has an unmarked key byte.
 */
#include "KeyDrawer.h"

#include "ClassicRandom.h"
#include "FixedText.h"

#include <array>
#include <chrono>

namespace tpconf {

namespace {

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::array<bool, 256> PasswordBytes(const HostList& hosts) {
    std::array<bool, 256> used{};
    for (int i = 0; i < hosts.count(); ++i) {
        for (char c : FieldText(hosts[i].Password)) {
            // Where char is signed, bytes from 0x80 up would be negative indexes without the cast.
            used[static_cast<std::uint8_t>(c)] = true;
        }
    }
    return used;
}

} // namespace

KeyDrawer::KeyDrawer() : KeyDrawer(SystemSeconds, std::make_unique<ClassicRandom>()) {}

KeyDrawer::KeyDrawer(Clock clock, std::unique_ptr<RandomSource> random)
    : clock_(std::move(clock)), random_(std::move(random)) {}

KeyDrawer::~KeyDrawer() = default;

ScrambleKey KeyDrawer::drawFor(const HostList& hosts) {
    const std::array<bool, 256> used = PasswordBytes(hosts);
    // Seeded once, before the loop: seeding again for each attempt would repeat the same clashing
    // key.
    random_->seed(static_cast<std::uint32_t>(clock_()));
    for (int attempt = 0; attempt < kMaxDraws; ++attempt) {
        // Masked so that an injected generator can never leave the range of the format.
        const int r1 = random_->draw() & 0x7FFF;
        // Separate statements fix which draw comes first; as two arguments of one call their order
        // would be unspecified.
        const int r2 = random_->draw() & 0x7FFF;
        const ScrambleKey key = ScrambleKey::FromDraws(r1, r2);
        if (!used[key.keyByte()]) {
            return key;
        }
    }
    return ScrambleKey{}; // "00000000", key byte 0
}

} // namespace tpconf
