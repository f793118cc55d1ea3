#pragma once
// A gun or missile emplacement from its "TurretSettings" entry (aim range, turn rate, on-target
// angle, rate of fire, round, flash, sound) and the parts found at set-up.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct TurretData {
    Ref<SceneObject> turret;
    Ref<SceneObject> barrel;
    Ref<SceneObject> muzzleFlash1;
    Ref<SceneObject> muzzleFlash2;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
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
