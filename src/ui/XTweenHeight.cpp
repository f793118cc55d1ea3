/*
 * Sets the height of the object's rectangle and leaves its width alone, so a width tween can run
 * beside it.
 */
#include "ui/XTweenHeight.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void XTweenHeight::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenHeight, float>("from", &XTweenHeight::from).Add<XTweenHeight, float>("to", &XTweenHeight::to);
}

bool XTweenHeight::ObjectType() {
    if (gameObject()->GetComponent<RectTransform>()) return true;
    Log::Warning("XTweenHeight", Str("No rectangle to size on ", gameObject()->name()));
    return false;
}

// The rectangle is looked up again on each call, and without one nothing is written. From 100 to
// 200, t = 1.1 gives 210.
void XTweenHeight::SetValue(float t) {
    if (RectTransform* rect = gameObject()->GetComponent<RectTransform>())
        rect->sizeDelta.y = Mathf::LerpUnclamped(from, to, t);
}

RV_COMPONENT_KIND(XTweenHeight);

}  // namespace rv
