#pragma once
// A tank's gun from its "TankSettings" entry (the AI's aim range and turn rate, the on-target
// angle, the rate of fire, the shell, flash and sound), plus the parts found at set-up.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct TankData {
    Ref<SceneObject> turret;
    Ref<SceneObject> barrel;
    Ref<SceneObject> muzzleFlash1;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> drivingSound;
    Ref<AudioSource> aimingSound;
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
