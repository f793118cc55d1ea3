#pragma once
// A UI element the player can point at, press and select with a pad or keys: interactable flag,
// and the colour tint each state lays over its graphic (the Image or Text on the same object).
// The pad and keys move from it to the nearest element in a direction, or to the element set for
// that direction.
#include "platform/math/Color.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace rv {

class UIGraphic;

class Selectable : public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Where navigation goes from here in each direction; an unset, hidden or disabled target
    // leaves that direction to the nearest element that way.
    Ref<SceneObject> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    // The target set for a direction when it can take the selection now, else null.
    SceneObject* ExplicitTarget(MoveDirection aDirection) const;

    // Interactable and active and enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State state() const;
    bool hovered() const { return hovers_ > 0; }
    bool pressed() const { return presses_ > 0; }
    bool selected() const { return selected_; }
    // Lays the state's tint over the graphic (the UI system does this every layout pass).
    void ApplyTint();

    void OnPointerEnter(const PointerEventData&) override { ++hovers_; }
    void OnPointerExit(const PointerEventData&) override {
        if (hovers_ > 0) --hovers_;
    }
    void OnPointerDown(const PointerEventData&) override { ++presses_; }
    void OnPointerUp(const PointerEventData&) override {
        if (presses_ > 0) --presses_;
    }
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }
    void OnDisable() override;

protected:
    static void DescribeSelectableFields(FieldTable& f);

private:
    int hovers_ = 0;
    int presses_ = 0;
    bool selected_ = false;
};

}  // namespace rv
