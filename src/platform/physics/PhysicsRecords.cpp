// Accessors of the small records handed to physics callbacks and query results.
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneObject.h"

namespace rv {

// Null when the record names no collider, as in the accessors below, so a caller must test the
// result before using it.
SceneObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

SceneObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }
// Null also for a collider that belongs to no body, such as static geometry.
Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// collider() is read once into a local, so the test and the use see the same result.
SceneObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? &c->gameObject()->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
// The -1 of a hit without a collider lies outside 0..31, so PhysicsWorld's layer checks reject it.
int RaycastHit::layer() const {
    Collider* c = collider();
    return c ? c->gameObject()->layer() : -1;
}

}  // namespace rv
