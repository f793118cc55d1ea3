#pragma once
// Turns the object's local rotation through Euler angles (degrees).
#include "platform/math/Vector3.h"
#include "ui/XTweener.h"

namespace rv {

class XTweenRotation : public XTweener {
public:
    Vector3 from = Vector3::zero();
    Vector3 to = Vector3::zero();

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
};

}  // namespace rv
