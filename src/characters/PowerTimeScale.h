#pragma once
// A speed power: while held it multiplies the game time scale every frame; after release it eases
// back to normal speed and then leaves the time scale alone, so bullet time and cinematic shots
// keep theirs.
#include "characters/Power.h"

namespace rv {

class PowerTimeScale : public Power {
public:
    bool Update(bool aPowerOn) override;
    // Whether the power still holds the time scale (held, or easing back to 1).
    bool engaged() const { return engaged_; }

protected:
    PowerTimeScale(float aHeldFactor, float aReleasedFactor, float aMin, float aMax)
        : heldFactor_(aHeldFactor), releasedFactor_(aReleasedFactor), min_(aMin), max_(aMax) {}

private:
    float heldFactor_, releasedFactor_, min_, max_;
    bool engaged_ = false;
};

}  // namespace rv
