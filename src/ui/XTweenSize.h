#pragma once
// Animates width and height of the element's rectangle together.
#include "ui/XTweener.h"

namespace rv {

class XTweenSize : public XTweener {
public:
    Vector2 from{100.0f, 100.0f};
    Vector2 to{100.0f, 100.0f};

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
