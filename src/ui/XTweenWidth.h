#pragma once
// Animates the width of the element's rectangle.
#include "ui/XTweener.h"

namespace rv {

class XTweenWidth : public XTweener {
public:
    float from = 100.0f;
    float to = 100.0f;

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
