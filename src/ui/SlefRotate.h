#pragma once
// Turns its object about the vertical axis on its own: steadily by `speed` degrees per frame, or
// in range mode back and forth between -range and +range degrees around where it started.
#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class SlefRotate : public Component {
public:
    float speed = 1.0f;
    bool rangeMode = false;
    float range = 30.0f;

    static void DescribeFields(FieldTable& f);

    // The swing's angle from the start, in degrees.
    float angle() const { return angle_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Quaternion start_;
    float angle_ = 0.0f;
    float direction_ = 1.0f;
};

}  // namespace rv
