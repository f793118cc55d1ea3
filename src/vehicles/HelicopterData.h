#pragma once
// A helicopter's guns and rotors from its "HelicopterSettings" entry (the AI's aim range and turn
// rate, the on-target angle, the rate of fire, the round, flash and sound, the hover height and
// rotor rate), plus the parts found at set-up.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct HelicopterData {
    Ref<SceneObject> body;
    Ref<SceneObject> barrel;
    Ref<SceneObject> mainRotor;
    Ref<SceneObject> tailRotor;
    Ref<SceneObject> muzzleFlash1;
    Ref<SceneObject> muzzleFlash2;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> rotorSound;
    float idleToAimRange = 0.0f;
    float aimSpeed = 0.0f;
    float aimToFireAngle = 0.0f;
    float rof = 0.0f;
    float currentRof = 0.0f;
    std::string projectile;
    std::string muzzleFlash;
    std::string sound;
    float baseHeight = 25.0f;
    float rotorSpeed = 0.0f;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
