#pragma once
// Tints the element's images and texts from one colour to another.
#include "ui/XTweener.h"

namespace rv {

class XTweenColor : public XTweener {
public:
    Color from = Color::white();
    Color to = Color::white();
    bool includeChildren = false;

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
