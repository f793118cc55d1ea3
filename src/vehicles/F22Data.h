#pragma once
// The jet's weapons and flight from its "PlaneSettings" entry (the AI's attack range, turn rate,
// on-target angle, missile and bomb rates, rounds and sounds, the patrol height), plus the parts.
#include <array>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/GunData.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct F22Data : GunData {
    Ref<SceneObject> turret;
    Ref<SceneObject> barrel;
    Ref<SceneObject> F22Trail1;
    Ref<SceneObject> F22Trail2;
    std::array<Ref<SceneObject>, 4> muzzleFlashes;
    Ref<SceneObject> patrolObject;
    Vector3 liftOffTarget;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> flyingSound;
    float baseHeight = 200.0f;
    float rof2 = 0.0f;
    float currentRof2 = 0.0f;
    std::string projectile2;
    std::string muzzleFlashImage2;
    std::string sound2;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
