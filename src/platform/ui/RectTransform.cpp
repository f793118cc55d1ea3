/*
 * Places an element inside its parent's rectangle and builds the matrix that carries it to window
 * pixels. ComputeLayout takes the parent's finished results, so parents must be laid out before
 * their children; what it stores serves the corner and bounds queries until the next pass.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace rv {

void RectTransform::DescribeFields(FieldTable& f) {
    f.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSize(Vector2 size) {
    // The span the anchors already give is only known after layout; point anchors need none.
    Vector2 span = Vector2::Scale(anchorMax - anchorMin, {rect_.width - sizeDelta.x, rect_.height - sizeDelta.y});
    if (anchorMin == anchorMax) span = Vector2::zero();
    sizeDelta = size - span;
}

void RectTransform::ComputeLayout(const UIRect& parent, const Affine2D& parentToWindow, float parentScale) {
    Vector2 parentSize = parent.size();
    Vector2 anchorLo = parent.min() + Vector2::Scale(anchorMin, parentSize);
    Vector2 anchorSpan = Vector2::Scale(anchorMax - anchorMin, parentSize);
    Vector2 size = anchorSpan + sizeDelta;
    // Along one axis, with a parent from 0 to 400, anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5
    // and offset 10: the anchors start at 100 and span 200, the size is 220, the pivot lies at 210
    // and the rectangle starts at 100.
    Vector2 pivotPoint = anchorLo + Vector2::Scale(anchorSpan, pivot) + anchoredPosition;
    rect_ = {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};

    const Transform& t = transform();
    Vector3 s = t.localScale();
    // Most of the interface never turns, and the angles of a rotation cost more than the rest of
    // the layout: they are worked out again only when the rotation's bits changed.
    const Quaternion& rotation = t.localRotation();
    if (!rollKnown_ || std::memcmp(&rotation, &rollRotation_, sizeof rotation) != 0) {
        rollRotation_ = rotation;
        roll_ = rotation.eulerAngles().z;
        rollKnown_ = true;
    }
    float roll = roll_;
    // Applied from right to left: the pivot moves to the origin, scale and then roll act there,
    // and the pivot moves back, so it stays in place. Scaling before turning keeps the scale along
    // the element's own axes.
    Affine2D own = Affine2D::Translate(pivotPoint) * Affine2D::Rotate(roll) * Affine2D::Scale({s.x, s.y}) *
                   Affine2D::Translate(-pivotPoint);
    toWindow_ = parentToWindow * own;
    // The geometric mean makes one number of two scales: 4 and 1 give 2. The absolute value keeps
    // the root valid when one axis is mirrored.
    windowScale_ = parentScale * std::sqrt(std::fabs(s.x * s.y));
}

void RectTransform::WindowCorners(Vector2 out[4]) const {
    out[0] = toWindow_.Apply({rect_.x, rect_.y});
    out[1] = toWindow_.Apply({rect_.x + rect_.width, rect_.y});
    out[2] = toWindow_.Apply({rect_.x + rect_.width, rect_.y + rect_.height});
    out[3] = toWindow_.Apply({rect_.x, rect_.y + rect_.height});
}

UIRect RectTransform::WindowBounds() const {
    Vector2 c[4];
    WindowCorners(c);
    // Starts from a real corner, since bounds begun at zero would always take in the window's
    // origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RV_COMPONENT_KIND(RectTransform);

}  // namespace rv
