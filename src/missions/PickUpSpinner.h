#pragma once
// Turns a pick-up's model about its own up axis and lets it bob, so a pick-up is seen from afar.
// Follows game time: a paused game holds it still.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class PickUpSpinner : public Component {
public:
    float degreesPerSecond = 120.0f;
    float bobHeight = 0.12f;
    float bobPerSecond = 0.8f;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void Update() override;

private:
    Vector3 rest_ = Vector3::zero();
    float angle_ = 0.0f;
    float phase_ = 0.0f;
};

}  // namespace rv
