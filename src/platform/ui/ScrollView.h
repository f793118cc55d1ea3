#pragma once
// A window onto a larger content element: dragging or the wheel moves the content offset,
// clamped so the content never leaves the view; elements below are clipped to the view.
#include "platform/math/Vector2.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace rv {

class SceneObject;
class RectTransform;

class ScrollView : public PointerHandler {
public:
    static void DescribeFields(FieldTable& f);

    Ref<SceneObject> content;  // a child whose RectTransform is moved
    bool horizontal = false;
    bool vertical = true;
    Vector2 contentOffset;     // canvas units scrolled right / down from the start
    float scrollSensitivity = 30.0f;

    // Moves the content by the offset (clamped); the UI system calls it before laying out the content.
    void ApplyOffset(const RectTransform& view);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    bool haveBase_ = false;
    Vector2 basePosition_;
    float dragScale_ = 1.0f;
};

}  // namespace rv
