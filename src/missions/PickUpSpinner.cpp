/*
 * Advances a turn angle and a bob phase by game time, then writes both to the local transform
 * relative to the place recorded at start.
 */
#include "missions/PickUpSpinner.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(PickUpSpinner);

void PickUpSpinner::DescribeFields(FieldTable& f) {
    f.Add("degreesPerSecond", &PickUpSpinner::degreesPerSecond)
        .Add("bobHeight", &PickUpSpinner::bobHeight)
        .Add("bobPerSecond", &PickUpSpinner::bobPerSecond);
}

void PickUpSpinner::Start() { rest_ = transform().localPosition(); }

void PickUpSpinner::Update() {
    float dt = world().time().deltaTime();
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
    // The phase counts bobs and wraps at 1, so the sine stays precise in long play. At 0.8 per
    // second one bob lasts 1.25 seconds.
    phase_ = std::fmod(phase_ + bobPerSecond * dt, 1.0f);
    transform().SetLocalRotation(Quaternion::Euler(0.0f, angle_, 0.0f));
    transform().SetLocalPosition(rest_ + Vector3(0.0f, bobHeight * std::sin(phase_ * 6.2831853f), 0.0f));
}

}  // namespace rv
