#pragma once
// A helicopter's guns and rotors from its "HelicopterSettings" entry (the AI's aim range and turn
// rate, the on-target angle, the rate of fire, the round, flash and sound, the hover height and
// rotor rate), plus the parts found at set-up.
#include <string>

#include "platform/scene/Ref.h"
#include "vehicles/GunData.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct HelicopterData : GunData {
    Ref<SceneObject> body;
    Ref<SceneObject> barrel;
    Ref<SceneObject> mainRotor;
    Ref<SceneObject> tailRotor;
    Ref<SceneObject> muzzleFlash1;
    Ref<SceneObject> muzzleFlash2;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> rotorSound;
    float baseHeight = 25.0f;
    float rotorSpeed = 0.0f;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
