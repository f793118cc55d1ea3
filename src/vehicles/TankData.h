#pragma once
// A tank's gun from its "TankSettings" entry (the AI's aim range and turn rate, the on-target
// angle, the rate of fire, the shell, flash and sound), plus the parts found at set-up.
#include <string>

#include "platform/scene/Ref.h"
#include "vehicles/GunData.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct TankData : GunData {
    Ref<SceneObject> turret;
    Ref<SceneObject> barrel;
    Ref<SceneObject> muzzleFlash1;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> drivingSound;
    Ref<AudioSource> aimingSound;
};

}  // namespace rv
