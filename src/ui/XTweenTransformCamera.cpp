/*
 * Adds camera settings to the transform blend: the base moves the object first, then the settings
 * are blended between the references' cameras with the same t.
 */
#include "ui/XTweenTransformCamera.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

bool XTweenTransformCamera::ObjectType() {
    // The base check runs first and its result is kept, so both warnings can appear.
    bool ok = XTweenTransform::ObjectType();
    if (!gameObject()->GetComponent<Camera>()) {
        Log::Warning("XTweenTransformCamera", Str("No camera on ", gameObject()->name()));
        return false;
    }
    return ok;
}

void XTweenTransformCamera::SetValue(float t) {
    XTweenTransform::SetValue(t);
    // The base returns early on a lost reference without telling, so both are checked again before
    // use.
    if (!from || !to) return;
    Camera* mine = gameObject()->GetComponent<Camera>();
    Camera* a = from->GetComponent<Camera>();
    Camera* b = to->GetComponent<Camera>();
    // With one camera missing the object still moves, but its camera keeps its settings.
    if (!mine || !a || !b) return;
    mine->backgroundColor = a->backgroundColor + (b->backgroundColor - a->backgroundColor) * t;
    mine->fieldOfView = Mathf::LerpUnclamped(a->fieldOfView, b->fieldOfView, t);
    mine->nearClipPlane = Mathf::LerpUnclamped(a->nearClipPlane, b->nearClipPlane, t);
    mine->farClipPlane = Mathf::LerpUnclamped(a->farClipPlane, b->farClipPlane, t);
}

RV_COMPONENT_KIND(XTweenTransformCamera);

}  // namespace rv
