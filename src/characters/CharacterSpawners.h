#pragma once
// The spawners a character's death (or a boss's stage) starts, as a destruction does, and the
// boss's stages switch. The spawner manager answers once the level's spawners are initialised.
#include "combat/LevelSpawners.h"

namespace rv {

class SceneObject;

class CharacterSpawners : public LevelSpawners {
public:
    // Switches every spawner below a node on or off, with a trigger range (the boss's stages).
    virtual void SwitchSpawners(SceneObject& aNode, bool anOn, float aRange) = 0;
};

}  // namespace rv
