#pragma once
// Rect layout of a UI element inside its parent's rectangle: anchors (fractions of the parent,
// (0,0) top-left, (1,1) bottom-right), pivot, offset of the pivot from the anchors, and the size
// beyond the anchors' span. The object's Transform scale (x, y) and roll (z degrees, counter-
// clockwise) apply around the pivot. The UI system computes the results once per layout pass.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/UIRect.h"

namespace rv {

class RectTransform : public Component {
public:
    static void DescribeFields(FieldTable& f);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Stretches over the whole parent.
    void Stretch();
    // Sets the size with the current anchors (sizeDelta for point anchors).
    void SetSize(Vector2 size);

    // --- results of the last layout pass ------------------------------------------------------
    // The rectangle in the parent's space (before this element's own scale and roll).
    const UIRect& rect() const { return rect_; }
    // From that space to window pixels (this element's scale and roll included).
    const Affine2D& toWindow() const { return toWindow_; }
    // Corners in window pixels: top-left, top-right, bottom-right, bottom-left.
    void WindowCorners(Vector2 out[4]) const;
    Vector2 WindowCenter() const { return toWindow_.Apply(rect_.center()); }
    bool ContainsWindowPoint(Vector2 p) const { return rect_.Contains(toWindow_.Inverse().Apply(p)); }
    // The axis-aligned bounds of the corners in window pixels.
    UIRect WindowBounds() const;
    // Canvas units to window pixels along this element (the canvas scale times its own scales).
    float windowScale() const { return windowScale_; }

    // Computes this element inside a parent rectangle that lives in `parentSpace`.
    void ComputeLayout(const UIRect& parentRect, const Affine2D& parentToWindow, float parentScale);

private:
    UIRect rect_;
    Affine2D toWindow_;
    float windowScale_ = 1.0f;
    // The roll of the local rotation last laid out, and that rotation.
    Quaternion rollRotation_;
    float roll_ = 0.0f;
    bool rollKnown_ = false;
};

}  // namespace rv
