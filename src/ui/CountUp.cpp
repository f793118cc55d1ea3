/*
 * Moves a shown number towards a target by a signed step fixed at the start; the tick that arrives
 * also ends the count.
 */
#include "ui/CountUp.h"

#include <cstdlib>

namespace rv {

int32_t CountUp::StepFor(int64_t aDistance) {
    if (aDistance == 0) return 0;
    const int64_t magnitude = std::llabs(aDistance);
    // Rounded up: a distance of 120 gives 169 / 50 = 3, and 10 gives 59 / 50 = 1.
    const int64_t step = (magnitude + 49) / 50;  // never 0, or a small count would never move
    return static_cast<int32_t>(aDistance < 0 ? -step : step);
}

void CountUp::Start(int32_t aFrom, int32_t aTo) {
    shown_ = aFrom;
    target_ = aTo;
    step_ = StepFor(static_cast<int64_t>(aTo) - aFrom);
    running_ = step_ != 0;
}

void CountUp::Set(int32_t aValue) {
    shown_ = target_ = aValue;
    step_ = 0;
    running_ = false;
}

bool CountUp::Tick() {
    if (!running_) return false;
    const int64_t remaining = static_cast<int64_t>(target_) - shown_;
    // From 0 to 130 the step is 3; after 43 ticks 1 is left, and this branch closes the gap
    // without overshooting.
    if (std::llabs(remaining) < std::llabs(static_cast<int64_t>(step_))) {
        shown_ = target_;
        running_ = false;
        return false;
    }
    shown_ = static_cast<int32_t>(shown_ + static_cast<int64_t>(step_));
    running_ = shown_ != target_;
    return running_;
}

}  // namespace rv
