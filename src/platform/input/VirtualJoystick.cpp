/*
 * Turns one finger's position into two input axes and moves the knob to match. A press claims
 * pointer_, fixes centre_ and runs MoveTo; drags of that same pointer run MoveTo again; release or
 * disabling runs Reset. MoveTo and Reset both finish in Publish, so the input system hears of each
 * change as it happens.
 */
#include "platform/input/VirtualJoystick.h"

#include <climits>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void VirtualJoystick::DescribeFields(FieldTable& f) {
    f.Add("horizontalAxis", &VirtualJoystick::horizontalAxis)
        .Add("verticalAxis", &VirtualJoystick::verticalAxis)
        .Add("radius", &VirtualJoystick::radius)
        .Add("deadZone", &VirtualJoystick::deadZone)
        .Add("recentre", &VirtualJoystick::recentre)
        .Add("knob", &VirtualJoystick::knob);
}

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
    if (pointer_ != kNone) return;  // a second finger on the stick is ignored
    // Without a RectTransform the press is dropped before pointer_ is claimed, so later drags of
    // that finger are ignored too.
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    pointer_ = e.pointerId;
    centre_ = recentre ? e.position : rt->WindowCenter();
    // The resting place is stored on the first press only, and before MoveTo shifts the knob; a
    // later reading could take a displaced position as home.
    if (SceneObject* k = knob.get())
        if (RectTransform* kr = k->GetComponent<RectTransform>(); kr && !haveKnobHome_) {
            knobHome_ = kr->anchoredPosition;
            haveKnobHome_ = true;
        }
    MoveTo(e.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointer_) MoveTo(e.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) Reset();
}

void VirtualJoystick::OnDisable() { Reset(); }

// With radius 80 and deadZone 0.1, a finger 40 units right of centre gives m = 0.5 and an axis of
// 0.4 / 0.9 = 0.44. Rescaling makes the output start from 0 at the dead zone's edge instead of
// jumping.
void VirtualJoystick::MoveTo(Vector2 p) {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    // The floor keeps a zero window scale from dividing by zero.
    float scale = rt ? std::max(rt->windowScale(), 1e-4f) : 1.0f;
    Vector2 offset = (p - centre_) / scale;  // canvas units
    Vector2 clamped = Vector2::ClampMagnitude(offset, radius);
    Vector2 v = radius > 0 ? clamped / radius : Vector2::zero();
    float m = v.magnitude();
    if (m < deadZone) v = Vector2::zero();
    else v = v.normalized() * ((m - deadZone) / (1.0f - deadZone));
    value_ = {v.x, -v.y};  // up on screen is positive
    if (SceneObject* k = knob.get())
        if (RectTransform* kr = k->GetComponent<RectTransform>()) {
            // Carries the knob along when the press moved the centre away from the rectangle's
            // middle.
            Vector2 centreOffset = rt ? (centre_ - rt->WindowCenter()) / scale : Vector2::zero();
            kr->anchoredPosition = knobHome_ + centreOffset + clamped;
        }
    Publish();
}

// Also runs on disable with no finger down, so the axes cannot stay stuck at their last value.
void VirtualJoystick::Reset() {
    pointer_ = kNone;
    value_ = Vector2::zero();
    if (SceneObject* k = knob.get())
        if (RectTransform* kr = k->GetComponent<RectTransform>(); kr && haveKnobHome_) kr->anchoredPosition = knobHome_;
    Publish();
}

void VirtualJoystick::Publish() {
    if (!gameObject()) return;
    if (InputSystem* input = world().GetSystem<InputSystem>()) {
        input->input().SetAxis(horizontalAxis, value_.x);
        input->input().SetAxis(verticalAxis, value_.y);
    }
}

RV_COMPONENT_KIND(VirtualJoystick);

}  // namespace rv
