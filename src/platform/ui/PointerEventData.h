#pragma once
// What a pointer event tells its handler: which pointer, where (window pixels), how it moved.
#include <cstdint>

#include "platform/math/Vector2.h"

namespace rv {

class SceneObject;

struct PointerEventData {
    static constexpr int64_t kMouseId = -100;
    int64_t pointerId = kMouseId;
    bool isTouch = false;
    Vector2 position;
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;
    float scroll = 0.0f;    // wheel notches, positive away from the user
    SceneObject* pressed = nullptr;  // valid during the call only
};

}  // namespace rv
