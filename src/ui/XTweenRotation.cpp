#include "ui/XTweenRotation.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

namespace {
// Curves may overshoot 0..1 (a bounce), so the blend is not clamped.
Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

void XTweenRotation::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenRotation, Vector3>("from", &XTweenRotation::from).Add<XTweenRotation, Vector3>("to", &XTweenRotation::to);
}

void XTweenRotation::SetValue(float t) { transform().SetLocalEulerAngles(Lerp3(from, to, t)); }

RV_COMPONENT_KIND(XTweenRotation);

}  // namespace rv
