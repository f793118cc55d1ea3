#pragma once
// Fades the alpha of the element's images and texts (and of those below it, when asked).
#include "ui/XTweener.h"

namespace rv {

class XTweenAlpha : public XTweener {
public:
    float from = 1.0f;
    float to = 0.0f;
    bool includeChildren = false;

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
