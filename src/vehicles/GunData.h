#pragma once
// The data keys every armed vehicle's gun shares: the AI's aim range and turn rate (share of the
// way per second), the on-target angle in degrees, the seconds between rounds and the running
// timer, and the round, muzzle flash ("Effects/" + name + "_Prefab") and shot sound.
#include <string>

#include "platform/scene/FieldTable.h"

namespace rv {

struct GunData {
    float idleToAimRange = 0.0f;
    float aimSpeed = 0.0f;
    float aimToFireAngle = 0.0f;
    float rof = 0.0f;
    float currentRof = 0.0f;
    std::string projectile;
    std::string muzzleFlash;
    std::string sound;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
