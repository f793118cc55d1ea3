/*
 * Works out the level's rectangle on the ground from its marker, tests points against it and moves
 * them back inside. Find gives nothing without a marker, so callers must check before using the
 * area.
 */
#include "core/PlayArea.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

PlayArea PlayArea::FromMarker(const Transform& aMarker) {
    const Vector3 c = aMarker.position();
    const Vector3 s = aMarker.lossyScale();
    PlayArea a;
    // The absolute value keeps min below max for a mirrored marker: centre 10 and scale -40 give
    // -10 to 30.
    a.minX = c.x - std::fabs(s.x) * 0.5f;
    a.maxX = c.x + std::fabs(s.x) * 0.5f;
    a.minZ = c.z - std::fabs(s.z) * 0.5f;
    a.maxZ = c.z + std::fabs(s.z) * 0.5f;
    return a;
}

std::optional<PlayArea> PlayArea::Find(World& aWorld) {
    SceneObject* marker = aWorld.Find(kMarkerName);
    if (!marker) return std::nullopt;
    return FromMarker(marker->transform());
}

bool PlayArea::Contains(const Vector3& aPoint, float aMargin) const {
    return aPoint.x >= minX + aMargin && aPoint.x <= maxX - aMargin && aPoint.z >= minZ + aMargin &&
           aPoint.z <= maxZ - aMargin;
}

Vector3 PlayArea::KeepInside(const Vector3& aPoint, float aMargin) const {
    // An area narrower than twice the margin keeps things on its middle line.
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    // With minX 0, maxX 1 and a margin of 1 the limits are 1 and 0, so x becomes 0.5. std::clamp
    // must not be given limits crossed like that.
    return {clamp(aPoint.x, minX + aMargin, maxX - aMargin), aPoint.y, clamp(aPoint.z, minZ + aMargin, maxZ - aMargin)};
}

}  // namespace rv
