#pragma once
// Where an entity was placed: the spawner or holder that made it, its position, an offset and
// its rotation. Handed to every creator of characters, vehicles and pick-ups.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct SpawnData {
    Ref<SceneObject> gameObject;
    Vector3 position = Vector3::zero();
    Vector3 offset = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
};

}  // namespace rv
