/*
 * Turns an object a step each Update: without range mode the step is multiplied onto the current
 * rotation, while the swing keeps its own angle and rebuilds the rotation from the pose stored in
 * Awake.
 */
#include "ui/SlefRotate.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Transform.h"

namespace rv {

RV_COMPONENT_KIND(SlefRotate);

void SlefRotate::DescribeFields(FieldTable& f) {
    f.Add("speed", &SlefRotate::speed).Add("rangeMode", &SlefRotate::rangeMode).Add("range", &SlefRotate::range);
}

void SlefRotate::Awake() { start_ = transform().localRotation(); }

void SlefRotate::Update() {
    if (!rangeMode) {
        transform().SetLocalRotation(Quaternion::Euler({0.0f, speed, 0.0f}) * transform().localRotation());
        return;
    }
    const float limit = std::fabs(range);
    angle_ += std::fabs(speed) * direction_;
    // Cutting the angle to the limit before reversing keeps the swing in bounds: with range 30 and
    // speed 7, 28 + 7 becomes 30 and the next frame gives 23.
    if (angle_ >= limit) {
        angle_ = limit;
        direction_ = -1.0f;
    } else if (angle_ <= -limit) {
        angle_ = -limit;
        direction_ = 1.0f;
    }
    transform().SetLocalRotation(Quaternion::Euler({0.0f, angle_, 0.0f}) * start_);
}

}  // namespace rv
