#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider and its body, the contact points
// and the relative velocity the two had before the solver resolved the contact. Valid only during
// the callback; keep handles, not these pointers.
#include <vector>

#include "platform/physics/ContactPoint.h"

namespace rv {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;   // the other one
    Rigidbody* rigidbody = nullptr; // the other one's body, if any
    Collider* thisCollider = nullptr;
    // Velocity of this side minus the other side's, taken before the step's solver ran.
    Vector3 relativeVelocity;
    // Empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;

    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace rv
