#include "platform/time/Time.h"

#include <algorithm>

namespace rv {

void Time::BeginFrame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    ++frameCount_;
    realtime_ += realDelta;
    unscaledDeltaTime_ = std::min(realDelta, maximumDeltaTime_);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    accumulator_ += deltaTime_;
}

bool Time::TakeFixedStep() {
    // The small slack keeps float drift from dropping a step when frame and step lengths match.
    if (accumulator_ + 1e-7 < fixedDeltaTime_) return false;
    accumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    return true;
}

}  // namespace rv
