/*
 * Places the object between two live references, reading their transforms on each SetValue call,
 * so the tween follows references that move. ObjectType warns at Awake when either is unset, and
 * SetValue checks them again.
 */
#include "ui/XTweenTransform.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void XTweenTransform::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenTransform, Ref<SceneObject>>("from", &XTweenTransform::from)
        .Add<XTweenTransform, Ref<SceneObject>>("to", &XTweenTransform::to);
}

bool XTweenTransform::ObjectType() {
    if (from && to) return true;
    Log::Warning("XTweenTransform", Str(gameObject()->name(), " needs both reference objects"));
    return false;
}

void XTweenTransform::SetValue(float t) {
    // The references may be destroyed while the tween lives; it then holds still.
    if (!from || !to) return;
    Transform& a = from->transform();
    Transform& b = to->transform();
    // Position and rotation blend in world space, so the references may have other parents than
    // this object. The blend is not clamped: between x 0 and 10, t = 1.1 gives 11.
    transform().SetPosition(a.position() + (b.position() - a.position()) * t);
    transform().SetRotation(Quaternion::SlerpUnclamped(a.rotation(), b.rotation(), t));
    // Scale is blended as local scale, without the parents' scales.
    transform().SetLocalScale(a.localScale() + (b.localScale() - a.localScale()) * t);
    RectTransform* mine = gameObject()->GetComponent<RectTransform>();
    RectTransform* ra = from->GetComponent<RectTransform>();
    RectTransform* rb = to->GetComponent<RectTransform>();
    if (mine && ra && rb) mine->sizeDelta = ra->sizeDelta + (rb->sizeDelta - ra->sizeDelta) * t;
}

RV_COMPONENT_KIND(XTweenTransform);

}  // namespace rv
