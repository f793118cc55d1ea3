#pragma once
// Moves the object's local position (an interface object's anchored position); with
// relativeToObject, relative to where it stood when the tween woke.
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "ui/XTweener.h"

namespace rv {

class RectTransform;

class XTweenPosition : public XTweener {
public:
    Vector3 from = Vector3::zero();
    Vector3 to = Vector3::zero();
    bool relativeToObject = false;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(from, to); }

private:
    Vector3 base_;
    Ref<RectTransform> rect_;
};

}  // namespace rv
