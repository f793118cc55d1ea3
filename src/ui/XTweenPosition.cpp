#include "ui/XTweenPosition.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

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
    // Interface objects are placed by their layout rectangle, which would overwrite a moved
    // transform on the next layout pass: on those the tween moves the anchored position (x, y).
    rect_ = Ref<RectTransform>(gameObject()->GetComponent<RectTransform>());
    if (relativeToObject) {
        if (RectTransform* rect = rect_.get())
            base_ = Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f);
        else
            base_ = transform().localPosition();
    }
    XTweener::Awake();
}

void XTweenPosition::SetValue(float t) {
    const Vector3 value = base_ + Lerp3(from, to, t);
    if (RectTransform* rect = rect_.get()) {
        rect->anchoredPosition = Vector2(value.x, value.y);
        return;
    }
    transform().SetLocalPosition(value);
}

RV_COMPONENT_KIND(XTweenPosition);

}  // namespace rv
