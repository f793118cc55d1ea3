#pragma once
// The spawners a character's death (or a boss's stage) starts. The spawner manager answers once
// the level's spawners are initialised.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

class SceneObject;

class CharacterSpawners {
public:
    virtual ~CharacterSpawners() = default;

    // Starts the named spawner entries at a point.
    virtual void StartSpawners(const std::vector<std::string>& aList, const Vector3& aPosition) = 0;
    // Switches every spawner below a node on or off, with a trigger range (the boss's stages).
    virtual void SwitchSpawners(SceneObject& aNode, bool anOn, float aRange) = 0;
};

}  // namespace rv
