#pragma once
// The attack helicopter's weapons: a chin gun (its `barrel` is the gun) and four rocket pods with
// their own rate, rocket and flash, besides a helicopter's record.
#include <array>
#include <string>

#include "vehicles/HelicopterData.h"

namespace rv {

struct ApacheData : HelicopterData {
    Ref<SceneObject> gun;
    Ref<SceneObject> rocketLauncher;
    Ref<SceneObject> muzzleFlash3;
    Ref<SceneObject> muzzleFlash4;
    Ref<SceneObject> muzzleFlash5;
    std::array<Ref<SceneObject>, 4> launchers;
    float rof2 = 0.0f;
    float currentRof2 = 0.0f;
    std::string projectile2;
    std::string muzzleFlashImage2;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
