/*
 * Derives a control's look from its pointer counts, selection and interactable flag, and checks
 * the navigation targets set on it. The state is worked out on demand, so a change reaches the
 * graphic only at the next ApplyTint.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

void Selectable::DescribeSelectableFields(FieldTable& f) {
    f.Add("interactable", &Selectable::interactable)
        .Add("normalColor", &Selectable::normalColor)
        .Add("highlightedColor", &Selectable::highlightedColor)
        .Add("pressedColor", &Selectable::pressedColor)
        .Add("selectedColor", &Selectable::selectedColor)
        .Add("disabledColor", &Selectable::disabledColor);
}

SceneObject* Selectable::ExplicitTarget(MoveDirection aDirection) const {
    const Ref<SceneObject>& target = aDirection == MoveDirection::Up     ? selectOnUp
                                     : aDirection == MoveDirection::Down ? selectOnDown
                                     : aDirection == MoveDirection::Left ? selectOnLeft
                                                                         : selectOnRight;
    SceneObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    // A target object without a Selectable counts as unset too.
    auto* s = o->GetComponent<Selectable>();
    return s && s->IsInteractable() ? o : nullptr;
}

Selectable::State Selectable::state() const {
    // The first match wins: a selected button under the pointer shows as highlighted, and a press
    // hides both. Only the flag is tested here, not whether the component is enabled.
    if (!interactable) return State::Disabled;
    if (pressed()) return State::Pressed;
    if (hovered()) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyTint() {
    UIGraphic* g = gameObject()->GetComponent<UIGraphic>();
    if (!g) return;
    switch (state()) {
    case State::Normal: g->SetTint(normalColor); break;
    case State::Highlighted: g->SetTint(highlightedColor); break;
    case State::Pressed: g->SetTint(pressedColor); break;
    case State::Selected: g->SetTint(selectedColor); break;
    case State::Disabled: g->SetTint(disabledColor); break;
    }
}

// An exit or release that arrives after this reset does no harm, because the handlers don't count
// below zero. The selection is left as it was.
void Selectable::OnDisable() {
    // A hidden button keeps no hover or press into its next showing.
    hovers_ = presses_ = 0;
}

}  // namespace rv
