#pragma once
// A pressable UI element. Raises click and the pointer down / up / enter / exit events to its
// listeners while interactable; submit (pad or Enter) clicks it when selected.
#include "platform/scene/FieldTable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace rv {

class Button : public Selectable {
public:
    static void DescribeFields(FieldTable& f) { DescribeSelectableFields(f); }

    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;
    UIEvent<> onPointerEnter;
    UIEvent<> onPointerExit;

    // Clicks in code as a pointer would (nothing when not interactable).
    void Click();

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override { Click(); }
};

}  // namespace rv
