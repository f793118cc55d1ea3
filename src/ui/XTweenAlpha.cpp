/*
 * Fades graphics by writing an interpolated alpha into their colours, leaving red, green and blue
 * alone.
 */
#include "ui/XTweenAlpha.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

void XTweenAlpha::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenAlpha, float>("from", &XTweenAlpha::from)
        .Add<XTweenAlpha, float>("to", &XTweenAlpha::to)
        .Add<XTweenAlpha, bool>("includeChildren", &XTweenAlpha::includeChildren);
}

bool XTweenAlpha::ObjectType() {
    if (!FindTargets<UIGraphic>(includeChildren).empty()) return true;
    Log::Warning("XTweenAlpha", Str("No image or text to fade on ", gameObject()->name()));
    return false;
}

void XTweenAlpha::SetValue(float t) {
    // Not clamped, so a t outside 0 to 1 overshoots: from 0 to 0.5 at t = 1.2 gives 0.6.
    float alpha = Mathf::LerpUnclamped(from, to, t);
    // Targets are looked up on each call, and the member list is reused to hold them.
    FindTargets(includeChildren, graphicScratch_);
    for (UIGraphic* g : graphicScratch_) g->color.a = alpha;
}

RV_COMPONENT_KIND(XTweenAlpha);

}  // namespace rv
