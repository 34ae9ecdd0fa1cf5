#pragma once

#include "RandomSource.h"

namespace tpconf {

// The classic linear congruential generator of C runtimes: state = state * 214013 +
// 2531011, each draw the bits 16..30 of the new state, so every draw lies in 0..32767.
class ClassicRandom : public RandomSource {
public:
    void seed(std::uint32_t seed) override { state_ = seed; }
    int draw() override;

private:
    std::uint32_t state_ = 1;
};

} // namespace tpconf
