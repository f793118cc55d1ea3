#pragma once
// Turns pointers (mouse, fingers) into UI events on the topmost element they hit, keeps the
// selected object, and moves the selection with the navigation axes; submit and cancel go to the
// selection. Touch-up also sends pointer-exit, as a lifted finger hovers nothing. One active
// EventSystem per world is used (the first found).
#include <string>
#include <vector>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace rv {

class RawInput;
class VirtualInput;
class UISystem;
class SceneObject;

class EventSystem : public Component {
public:
    static void DescribeFields(FieldTable& f);

    std::string horizontalAxis = "Navigate Horizontal";
    std::string verticalAxis = "Navigate Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float repeatDelay = 0.5f;  // seconds before a held direction repeats
    float repeatRate = 0.1f;   // seconds between repeats
    Ref<SceneObject> firstSelected;
    UIEvent<> onCancel;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(SceneObject* object);
    // Moves the selection one step; selects `firstSelected` (or the first selectable) when none.
    void Navigate(UISystem& ui, MoveDirection direction);
    // The best selectable from `from` in a direction, or null.
    static SceneObject* FindSelectable(UISystem& ui, SceneObject* from, MoveDirection direction);

    // One frame of events (the UI system calls this in the input phase).
    void Process(UISystem& ui, const RawInput& raw, VirtualInput& input, double realTime);
    // Ends every pointer (up and exit), as when the window loses focus.
    void ReleasePointers();

private:
    struct PointerState {
        int64_t id = 0;
        bool touch = false;
        Ref<PointerHandler> hovered;
        Ref<PointerHandler> pressed;
        Ref<PointerHandler> dragTarget;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };
    PointerState& StateFor(int64_t id, bool touch, Vector2 position);
    void Hover(PointerState& s, PointerHandler* hit, const PointerEventData& e);
    void Press(UISystem& ui, PointerState& s, PointerHandler* hit, PointerEventData& e);
    void Drag(PointerState& s, PointerEventData& e);
    void Release(PointerState& s, PointerHandler* hit, PointerEventData& e);
    void ProcessMouse(UISystem& ui, const RawInput& raw);
    void ProcessTouches(UISystem& ui, const RawInput& raw);
    void ProcessNavigation(UISystem& ui, const RawInput& raw, VirtualInput& input, double realTime);
    PointerEventData EventFor(const PointerState& s, Vector2 position) const;

    std::vector<PointerState> pointers_;
    Ref<SceneObject> selected_;
    int lastDirection_ = -1;
    double nextMoveTime_ = 0.0;
};

}  // namespace rv
