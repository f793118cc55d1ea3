#pragma once
// The result of a ray or sphere cast: point, surface normal, distance along the cast and what was
// hit. The collider is held as a handle, so a kept hit reads as empty once its collider is gone.
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // Triangle of a mesh collider, -1 for other shapes.
    int triangleIndex = -1;
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.get(); }
    SceneObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    // Layer of the hit object, -1 when the collider is gone.
    int layer() const;
};

}  // namespace rv
