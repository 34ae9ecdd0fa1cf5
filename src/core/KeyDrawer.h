#pragma once

#include "HostRecord.h"
#include "RandomSource.h"
#include "ScrambleKey.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tpconf {

// Draws the scramble key for one save: the generator is seeded with the current time in
// whole seconds, so two saves within the same second draw the same key.
class KeyDrawer {
public:
    // Current time in whole seconds.
    using Clock = std::function<std::int64_t()>;

    // The system clock and ClassicRandom.
    KeyDrawer();
    KeyDrawer(Clock clock, std::unique_ptr<RandomSource> random);
    ~KeyDrawer();

    KeyDrawer(const KeyDrawer&) = delete;
    KeyDrawer& operator=(const KeyDrawer&) = delete;

    // A key whose key byte equals no password byte of any host. Such a byte would be
    // written as 0 and cut the password short for every reader, so another key is drawn.
    // A key byte of 0 can never clash (a password ends at its first 0), so after
    // kMaxDraws clashing keys "00000000" is taken and the loop always ends.
    ScrambleKey drawFor(const HostList& hosts);

    static constexpr int kMaxDraws = 256;

private:
    Clock clock_;
    std::unique_ptr<RandomSource> random_;
};

} // namespace tpconf
