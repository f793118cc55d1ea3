#pragma once
// The mammoth tank's weapons: the twin cannons of a tank's gun record, and its twin grenade
// launchers with their own rate, shell, flash and sound.
#include <string>

#include "vehicles/TankData.h"

namespace rv {

struct MammothTankData : TankData {
    Ref<SceneObject> launcher;
    Ref<SceneObject> muzzleFlash2;
    Ref<SceneObject> muzzleFlash3;
    Ref<SceneObject> muzzleFlash4;
    float rof2 = 0.0f;
    float currentRof2 = 0.0f;
    std::string projectile2;
    std::string muzzleFlashImage2;
    std::string sound2;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
