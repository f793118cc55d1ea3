#pragma once
// The root of a UI tree: its layout works in reference-resolution units that are scaled to the
// window (blending the width and height ratios as `matchWidthOrHeight` says). Canvases draw in
// ascending sort order, later ones on top.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Canvas : public Component {
public:
    static void DescribeFields(FieldTable& f);

    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
    int sortOrder = 0;

    // Canvas units to window pixels for a window of this size.
    float ScaleFactorFor(Vector2 screen) const;
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace rv
