/*
 * Advances the generator: from state 1 it becomes 2745024, drawing 41.
 */
#include "ClassicRandom.h"

namespace tpconf {

int ClassicRandom::draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

} // namespace tpconf
