/*
 * Routes pointer and submit input to the button's listeners. The enter, exit, down and up
 * overrides let Selectable handle the event first and then check interactability, so a change made
 * by the base call decides whether listeners hear it.
 */
#include "platform/ui/Button.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    if (IsInteractable()) onPointerEnter.Invoke();
}

void Button::OnPointerExit(const PointerEventData& e) {
    Selectable::OnPointerExit(e);
    if (IsInteractable()) onPointerExit.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

RV_COMPONENT_KIND(Button);

}  // namespace rv
