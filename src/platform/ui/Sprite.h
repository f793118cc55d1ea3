#pragma once
// A named rectangle of a sprite sheet: its pixel rectangle and texture coordinates.
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/UIQuad.h"

namespace rv {

class SpriteSheet;

struct Sprite {
    std::string name;
    const SpriteSheet* sheet = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
    Vector2 uvMin, uvMax;                     // (0,0) at the sheet's top left
};

}  // namespace rv
