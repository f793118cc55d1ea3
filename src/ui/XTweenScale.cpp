#include "ui/XTweenScale.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

namespace {
// Curves may overshoot 0..1 (a bounce), so the blend is not clamped.
Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

void XTweenScale::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenScale, Vector3>("from", &XTweenScale::from).Add<XTweenScale, Vector3>("to", &XTweenScale::to);
}

void XTweenScale::SetValue(float t) { transform().SetLocalScale(Lerp3(from, to, t)); }

RV_COMPONENT_KIND(XTweenScale);

}  // namespace rv
