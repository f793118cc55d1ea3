/*
 * Blends both sides of the object's rectangle with the same curve value.
 */
#include "ui/XTweenSize.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void XTweenSize::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenSize, Vector2>("from", &XTweenSize::from).Add<XTweenSize, Vector2>("to", &XTweenSize::to);
}

bool XTweenSize::ObjectType() {
    if (gameObject()->GetComponent<RectTransform>()) return true;
    Log::Warning("XTweenSize", Str("No rectangle to size on ", gameObject()->name()));
    return false;
}

// Writes both axes, so it would overwrite a width or height tween on the same rectangle. From
// (100, 100) to (200, 50), t = 0.5 gives (150, 75).
void XTweenSize::SetValue(float t) {
    if (RectTransform* rect = gameObject()->GetComponent<RectTransform>())
        rect->sizeDelta = {Mathf::LerpUnclamped(from.x, to.x, t), Mathf::LerpUnclamped(from.y, to.y, t)};
}

RV_COMPONENT_KIND(XTweenSize);

}  // namespace rv
