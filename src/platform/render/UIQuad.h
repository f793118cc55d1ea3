#pragma once
// One textured quad of the UI, in window pixels with the origin at the top left. The UI layer
// produces them each frame (sprites, filled images, glyph runs rendered to textures); the
// renderer draws them after the 3D scene, in submission order.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace rv {

using TextureId = uint32_t;  // 0: plain white

struct UIQuad {
    Vector2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    Vector2 uvs[4];      // texture coordinates of the corners, (0,0) at the texture's top left
    Color color = Color::white();
    TextureId texture = 0;
    bool clipped = false;
    float clipRect[4] = {0, 0, 0, 0};  // x, y, width, height in window pixels
};

}  // namespace rv
