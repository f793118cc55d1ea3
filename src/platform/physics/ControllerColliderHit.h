#pragma once
// One contact of a character capsule during Move: where, the surface normal, the direction and
// length of the movement that made it, and what was hit. Valid only during the callback.
#include "platform/math/Vector3.h"

namespace rv {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;

    SceneObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace rv
