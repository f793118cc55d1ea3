#pragma once
// Tells an AI where the hero is: his object (or the vehicle he sits in), its position, the
// distances from the asker and the asker's height above it.
#include "missions/TargetData.h"

namespace rv {

class SceneObject;

class TargetManager {
public:
    TargetManager() = delete;

    static void Initialize() {}
    // A fresh record each call; `target` stays false while there is no hero.
    static TargetData GetTargetData(const SceneObject& anAsker);
};

}  // namespace rv
