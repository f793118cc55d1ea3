#pragma once
// Base of UI behaviours that take pointer, selection and navigation events. The event system
// hands an event to the nearest handler at or above the topmost element a pointer hits.
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"

namespace rv {

enum class MoveDirection { Left, Right, Up, Down };

class PointerHandler : public Component {
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Drags go to the nearest handler that wants them, from the element pressed upwards.
    virtual bool WantsDrag() const { return false; }
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    // Selected text fields take keys and characters; navigation and submit keys then stay out.
    virtual bool TakesTextInput() const { return false; }
};

}  // namespace rv
