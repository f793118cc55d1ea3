/*
 * Sets the width of the object's rectangle and leaves its height alone.
 */
#include "ui/XTweenWidth.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void XTweenWidth::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenWidth, float>("from", &XTweenWidth::from).Add<XTweenWidth, float>("to", &XTweenWidth::to);
}

// Called by the base's Awake, which ignores the result: a missing rectangle is logged here, and
// SetValue then writes nothing.
bool XTweenWidth::ObjectType() {
    if (gameObject()->GetComponent<RectTransform>()) return true;
    Log::Warning("XTweenWidth", Str("No rectangle to size on ", gameObject()->name()));
    return false;
}

// Overshoot passes through: from 100 to 50, t = 1.2 gives 40.
void XTweenWidth::SetValue(float t) {
    if (RectTransform* rect = gameObject()->GetComponent<RectTransform>())
        rect->sizeDelta.x = Mathf::LerpUnclamped(from, to, t);
}

RV_COMPONENT_KIND(XTweenWidth);

}  // namespace rv
