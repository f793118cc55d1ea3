#pragma once
// An axis-aligned rectangle of the UI: x, y of the top-left corner, width, height (y grows down).
#include <algorithm>

#include "platform/math/Vector2.h"

namespace rv {

struct UIRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The overlap of two rectangles (empty when they do not meet).
    static UIRect Intersect(const UIRect& a, const UIRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace rv
