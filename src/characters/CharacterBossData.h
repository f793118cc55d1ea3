#pragma once
// A boss's run-time state: its stages, the level markers it moves between, attack and taunt
// timers and the hits it has taken. Not read from content.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct CharacterBossData {
    bool active = false;
    std::string prefab;
    std::vector<Ref<SceneObject>> stageList;
    int32_t amountOfStages = 1;
    int32_t currentStage = 0;
    float switchStageHealth = 0.0f;
    std::vector<Ref<SceneObject>> dummyList;
    Ref<SceneObject> targetDummy;
    Vector3 targetPosition = Vector3::zero();
    int32_t amountOfDummys = 1;
    int32_t currentDummy = 0;
    float attackTimer = 0.0f;
    int32_t amountOfHitsTaken = 0;
    Vector3 dodgePosition = Vector3::zero();
    bool dodged = false;
    Ref<AudioSource> tauntSound;
    float tauntSoundTimer = 0.0f;
    float tauntTimer = 0.0f;
};

}  // namespace rv
