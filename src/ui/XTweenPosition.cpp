#include "ui/XTweenPosition.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

namespace {
// Curves may overshoot 0..1 (a bounce), so the blend is not clamped.
Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

void XTweenPosition::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenPosition, Vector3>("from", &XTweenPosition::from).Add<XTweenPosition, Vector3>("to", &XTweenPosition::to)
        .Add<XTweenPosition, bool>("relativeToObject", &XTweenPosition::relativeToObject);
}

void XTweenPosition::Awake() {
    if (relativeToObject) base_ = transform().localPosition();
    XTweener::Awake();
}

void XTweenPosition::SetValue(float t) { transform().SetLocalPosition(base_ + Lerp3(from, to, t)); }

RV_REGISTER_COMPONENT(XTweenPosition);

}  // namespace rv
