#pragma once
// The ground plan of the level a player may be in: a rectangle on the ground, read from the
// level's marker "CityPlayArea" (its position is the centre, its x and z scale the size).
// Anything that must not leave the city (the hero, vehicles) is put back inside its edge.
#include <optional>

#include "platform/math/Vector3.h"

namespace rv {

class Transform;
class World;

class PlayArea {
public:
    static constexpr const char* kMarkerName = "CityPlayArea";

    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;

    static PlayArea FromMarker(const Transform& aMarker);
    // The level's area; none when the level has no marker (test scenes, the battle maps).
    static std::optional<PlayArea> Find(World& aWorld);

    // Whether a point lies at least `aMargin` inside the edge (height does not count).
    bool Contains(const Vector3& aPoint, float aMargin = 0.0f) const;
    // The point moved straight back to `aMargin` inside the edge where it crossed it.
    Vector3 KeepInside(const Vector3& aPoint, float aMargin = 0.0f) const;
};

}  // namespace rv
