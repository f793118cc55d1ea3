#pragma once
// Which of the objects marked as mission targets still count, and which of them the player should
// be shown: the nearest living one for the marker in the world, the nearest few (as many as the
// mission still needs) for the map, so the map shows one mark per target left.
#include <cstddef>
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

class SceneObject;

class MissionTargets {
public:
    MissionTargets() = delete;

    // Not destroyed, not dead, not a broken prop, not a wrecked vehicle.
    static bool IsLiving(const SceneObject& anObject);
    // The living candidates nearest to `aFrom` on the ground plane, nearest first, at most `aCount`.
    static std::vector<SceneObject*> Nearest(const std::vector<SceneObject*>& aCandidates, const Vector3& aFrom,
                                             size_t aCount);
    // The same for a caller that asks every frame: the answer goes into `aNearest`, and both lists
    // keep their room between calls.
    struct Ranked {
        float distance = 0.0f;
        size_t order = 0;
        SceneObject* object = nullptr;
    };
    static void Nearest(const std::vector<SceneObject*>& aCandidates, const Vector3& aFrom, size_t aCount,
                        std::vector<Ranked>& aScratch, std::vector<SceneObject*>& aNearest);
};

}  // namespace rv
