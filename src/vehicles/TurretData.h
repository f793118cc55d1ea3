#pragma once
// A gun or missile emplacement from its "TurretSettings" entry (aim range, turn rate, on-target
// angle, rate of fire, round, flash, sound) and the parts found at set-up.
#include <string>

#include "platform/scene/Ref.h"
#include "vehicles/GunData.h"

namespace rv {

class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;

struct TurretData : GunData {
    Ref<SceneObject> turret;
    Ref<SceneObject> barrel;
    Ref<SceneObject> muzzleFlash1;
    Ref<SceneObject> muzzleFlash2;
    Ref<Rigidbody> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> aimingSound;
};

}  // namespace rv
