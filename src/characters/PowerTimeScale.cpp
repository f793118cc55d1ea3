/*
 * Multiplies the world's time scale each frame, within the limits of the concrete power.
 */
#include "characters/PowerTimeScale.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace rv {

bool PowerTimeScale::Update(bool aPowerOn) {
    SceneObject* owner = parent.get();
    if (!owner) return aPowerOn;
    if (aPowerOn) engaged_ = true;
    if (!engaged_) return aPowerOn;
    Time& time = owner->world().time();
    float scale = time.timeScale() * (aPowerOn ? heldFactor_ : releasedFactor_);
    scale = std::clamp(scale, min_, max_);
    time.SetTimeScale(scale);
    // The exact compare works because the clamp lands on the 1.0 limit: 3.0 times 0.9 per frame
    // drops below 1 on the eleventh frame.
    if (!aPowerOn && scale == 1.0f) engaged_ = false;
    return aPowerOn;
}

}  // namespace rv
