/*
 * Blends the camera's field of view between two angles on each SetValue call.
 */
#include "ui/XTweenFOV.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

void XTweenFOV::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenFOV, float>("from", &XTweenFOV::from).Add<XTweenFOV, float>("to", &XTweenFOV::to);
}

bool XTweenFOV::ObjectType() {
    if (gameObject()->GetComponent<Camera>()) return true;
    Log::Warning("XTweenFOV", Str("No camera on ", gameObject()->name()));
    return false;
}

void XTweenFOV::SetValue(float t) {
    if (Camera* camera = gameObject()->GetComponent<Camera>()) camera->fieldOfView = Mathf::LerpUnclamped(from, to, t);
}

RV_COMPONENT_KIND(XTweenFOV);

}  // namespace rv
