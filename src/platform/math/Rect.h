#pragma once
// A 2D rectangle from a corner (x, y) and a size, for screen, UI and map areas. A negative width or
// height extends the other way from the corner; containment and overlap accept such rectangles.
#include "platform/math/Vector2.h"

namespace rv {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float ax, float ay, float aWidth, float aHeight) : x(ax), y(ay), width(aWidth), height(aHeight) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // The corner and the far corner as stored (xMax < xMin for a negative width).
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The same area with a non-negative size.
    Rect normalized() const {
        return MinMaxRect(std::min(xMin(), xMax()), std::min(yMin(), yMax()), std::max(xMin(), xMax()),
                          std::max(yMin(), yMax()));
    }
    // Half-open: the min edges are inside, the max edges are not, so tiled rects never share a point.
    bool Contains(const Vector2& point) const {
        Rect r = normalized();
        return point.x >= r.x && point.x < r.xMax() && point.y >= r.y && point.y < r.yMax();
    }
    // True when the interiors share area; rects that only touch along an edge do not overlap.
    bool Overlaps(const Rect& other) const {
        Rect a = normalized(), b = other.normalized();
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace rv
