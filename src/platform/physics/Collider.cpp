#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

Collider::~Collider() {
    // OnDisable always runs before a component goes; this only guards a world torn down oddly.
    if (registered_ && physics_) physics_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    physics_ = world().GetSystem<PhysicsWorld>();
    // Without a physics world yet, the world adopts this collider at its first step.
    if (physics_) physics_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_ && registered_) physics_->RemoveCollider(*this);
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center); }

static Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - worldCenter());
    return ContainsLocalPoint(local, AbsScale(t.lossyScale()));
}

float Collider::Volume() const { return ScaledVolume(AbsScale(transform().lossyScale())); }

}  // namespace rv
