/*
 * Keeps the two ends of a scale blend, both one by default, so an unconfigured tween shows normal
 * size.
 */
#pragma once
// Scales the object's local scale.
#include "platform/math/Vector3.h"
#include "ui/XTweener.h"

namespace rv {

class XTweenScale : public XTweener {
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
};

}  // namespace rv
