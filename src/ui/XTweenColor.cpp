/*
 * Writes one blended colour to the graphics found, replacing the colour they had.
 */
#include "ui/XTweenColor.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

void XTweenColor::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenColor, Color>("from", &XTweenColor::from)
        .Add<XTweenColor, Color>("to", &XTweenColor::to)
        .Add<XTweenColor, bool>("includeChildren", &XTweenColor::includeChildren);
}

// The base's Awake ignores the result, so an element without graphics gets a warning and the tween
// still runs.
bool XTweenColor::ObjectType() {
    if (!FindTargets<UIGraphic>(includeChildren).empty()) return true;
    Log::Warning("XTweenColor", Str("No image or text to tint on ", gameObject()->name()));
    return false;
}

void XTweenColor::SetValue(float t) {
    Color c = from + (to - from) * t;
    // Searched on each call, so graphics added after Awake are tinted too.
    FindTargets(includeChildren, graphicScratch_);
    for (UIGraphic* g : graphicScratch_) g->color = c;
}

RV_COMPONENT_KIND(XTweenColor);

}  // namespace rv
