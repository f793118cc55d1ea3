#include "platform/render/ScreenCover.h"

#include <algorithm>

namespace rv {

namespace {

bool CoversScreen(const UIQuad& q, float width, float height) {
    // Pictures may hold transparent texels, so only the plain white texture is known to be opaque.
    if (q.texture != 0 || q.color.a < 1.0f) return false;
    const Vector2* c = q.corners;  // top-left, top-right, bottom-right, bottom-left
    const bool boxed = c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y;
    if (!boxed) return false;
    const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
    const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
    if (left > 0.0f || top > 0.0f || right < width || bottom < height) return false;
    if (!q.clipped) return true;
    const float* r = q.clipRect;  // x, y, width, height
    return r[0] <= 0.0f && r[1] <= 0.0f && r[0] + r[2] >= width && r[1] + r[3] >= height;
}

}  // namespace

bool UICoversScreen(const std::vector<UIQuad>& quads, int width, int height) {
    return LastCoveringQuad(quads, width, height) >= 0;
}

int LastCoveringQuad(const std::vector<UIQuad>& quads, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (size_t i = quads.size(); i-- > 0;)
        if (CoversScreen(quads[i], w, h)) return static_cast<int>(i);
    return -1;
}

}  // namespace rv
