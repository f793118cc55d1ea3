#pragma once
// World-space box around what an object and its children draw: where a driver is put on getting
// out, how large a wheel is, whether a point lies over a vehicle.
#include "platform/math/Bounds.h"

namespace rv {

class SceneObject;

class RenderBounds {
public:
    RenderBounds() = delete;
    // False (and `out` untouched) when nothing below the object draws.
    static bool Of(SceneObject& anObject, Bounds& out);
    // The object's own renderer only; zero size at its position when it has none.
    static Bounds OfSelf(SceneObject& anObject);
};

}  // namespace rv
