/*
 * Turns clock readings into game steps, remembering the last reading and the time still owed.
 */
#include "engine/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::frameBegins(double now) {
    if (!started_) {
        started_ = true;
        previous_ = now;
        return static_cast<float>(kFirstFrame);
    }
    const double gap = std::max(0.0, now - previous_);
    previous_ = now;
    if (gap > kStall) {
        carried_ = 0.0;
        return static_cast<float>(kLongestStep);
    }
    const double owed = carried_ + gap;
    // A 0.3 s gap steps 0.1 and carries 0.2; a 0.05 s gap next owes 0.25, steps 0.1 and carries
    // 0.15.
    const double step = std::min(owed, kLongestStep);
    carried_ = std::min(owed - step, kLongestCarry);
    return static_cast<float>(step);
}

}  // namespace engine
