#pragma once
// One hit the hero took: where it came from (the shooter, or where the shot or blast started) and
// how much it cost. The HUD reads new ones by their running number to point at the fire.
#include <cstdint>

#include "platform/math/Vector3.h"

namespace rv {

struct HeroHurt {
    uint32_t number = 0;  // counts up from 1 over the hero's life
    Vector3 from = Vector3::zero();
    float damage = 0.0f;
};

}  // namespace rv
