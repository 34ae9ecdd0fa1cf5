#pragma once

#include <cstdint>

namespace tpconf {

// A seedable pseudo-random generator whose draws lie in 0..32767. Key drawing takes one,
// so tests can hand in draws of their choosing.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t seed) = 0;
    virtual int draw() = 0;
};

} // namespace tpconf
