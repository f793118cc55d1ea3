/*
 * Passes pointer presses on a UI element to a named virtual button, as a manual hold.
 */
#include "platform/input/TouchButton.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

void TouchButton::DescribeFields(FieldTable& f) {
    f.Add("buttonName", &TouchButton::buttonName).Add("releaseOnExit", &TouchButton::releaseOnExit);
}

void TouchButton::Press(bool down) {
    // A click, an exit and a disable may each ask for the release; only the first one acts.
    if (held_ == down) return;
    held_ = down;
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    if (down) input->input().SetButtonDown(buttonName);
    else input->input().SetButtonUp(buttonName);
}

RV_COMPONENT_KIND(TouchButton);

}  // namespace rv
