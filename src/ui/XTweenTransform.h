#pragma once
// Moves the object between two reference objects: position, rotation, scale and, when all three
// have rectangles, the rectangle's size.
#include "platform/scene/Ref.h"
#include "ui/XTweener.h"

namespace rv {

class XTweenTransform : public XTweener {
public:
    Ref<SceneObject> from;
    Ref<SceneObject> to;

    static void DescribeFields(FieldTable& f);
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }
    bool ObjectType() override;
};

}  // namespace rv
