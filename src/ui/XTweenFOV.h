#pragma once
// Animates the field of view of the camera on the same object.
#include "ui/XTweener.h"

namespace rv {

class XTweenFOV : public XTweener {
public:
    float from = 60.0f;
    float to = 60.0f;

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
