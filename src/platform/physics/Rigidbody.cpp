/*
 * Holds the settings and requests for one simulated body and applies them to a Bullet body that
 * exists only while PhysicsWorld provides one. Getters read the Bullet body when present,
 * otherwise the transform or the stored initial velocities. Velocity setters and the sleep calls
 * reach Bullet at once. Forces, torques and move targets are only recorded, in world space, for
 * the physics step to pick up. Non-finite velocities and forces are refused with an error, because
 * one NaN inside the solver would spread to other bodies.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Rigidbody);

void Rigidbody::DescribeFields(FieldTable& fields) {
    fields.Add("mass", &Rigidbody::mass)
        .Add("drag", &Rigidbody::drag)
        .Add("angularDrag", &Rigidbody::angularDrag)
        .Add("useGravity", &Rigidbody::useGravity)
        .Add("isKinematic", &Rigidbody::isKinematic)
        .Add("interpolation", &Rigidbody::interpolation)
        .Add("constraints", &Rigidbody::constraints)
        .Add("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Add("sleepThreshold", &Rigidbody::sleepThreshold);
}

Rigidbody::~Rigidbody() {
    if (registered_ && physics_) physics_->RemoveBody(*this);
}

// A world without a PhysicsWorld leaves physics_ null; the component then works from its transform
// and stored values.
void Rigidbody::OnEnable() {
    physics_ = world().GetSystem<PhysicsWorld>();
    if (physics_) physics_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_ && registered_) physics_->RemoveBody(*this);
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform().position();
    // Bullet puts a body's origin at its centre of mass, so the rotated offset is taken off to get
    // the object's position. With a centre of mass of (0, 1, 0), no rotation and a Bullet origin
    // at (0, 5, 0), the result is (0, 4, 0).
    return FromBt(body_->getWorldTransform().getOrigin()) - rotation() * centerOfMass_;
}

Quaternion Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return FromBt(body_->getWorldTransform().getRotation());
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : initialVelocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        Log::Error("Rigidbody", Str("refused a non-finite velocity on \"", gameObject()->name(), "\""));
        return;
    }
    // Stored even when the body is missing or kinematic, where nothing is passed to Bullet.
    initialVelocity_ = v;
    if (body_ && !isKinematic) {
        body_->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so a non-zero velocity must wake it. Setting zero
        // leaves a sleeper asleep.
        if (v.sqrMagnitude() > 0.0f) body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : initialAngularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) {
        Log::Error("Rigidbody", Str("refused a non-finite angular velocity on \"", gameObject()->name(), "\""));
        return;
    }
    initialAngularVelocity_ = w;
    if (body_ && !isKinematic) {
        body_->setAngularVelocity(ToBt(w));
        if (w.sqrMagnitude() > 0.0f) body_->activate(true);
    }
}

// Only records the target, so position() does not change here and a second call before the step
// replaces the first. Position and rotation have separate flags, so either can be moved alone.
void Rigidbody::MovePosition(const Vector3& p) {
    hasMoveTarget_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    hasMoveRotation_ = true;
    moveRotation_ = r.normalized();
}

// Bullet's linear velocity is that of the centre of mass, so the arm is measured from there.
// Spinning at (0, 2, 0), a point 3 m along x from the centre gains (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vector3 Rigidbody::centerOfMass() const { return centerOfMass_; }

// The flag marks the centre as chosen by the caller instead of derived from the colliders. A
// registered body is marked dirty because its Bullet pose is built around this point.
void Rigidbody::SetCenterOfMass(const Vector3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (physics_ && registered_) physics_->MarkBodyDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag changes here; centerOfMass_ keeps its last value until it is computed again.
    customCenterOfMass_ = false;
    if (physics_ && registered_) physics_->MarkBodyDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::SetDensity(float density) {
    float volume = 0.0f;
    // colliders_ can be empty, as before registration; the components are then searched directly,
    // leaving out disabled colliders and triggers.
    if (!colliders_.empty()) {
        for (Collider* c : colliders_) volume += c->Volume();
    } else {
        for (Collider* c : gameObject()->GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger) volume += c->Volume();
    }
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(density > 0.0f) || !(volume > 0.0f)) {
        Log::Warning("Rigidbody", Str("SetDensity(", density, ") on \"", gameObject()->name(), "\" with collider volume ", volume,
                                      " leaves the mass at ", mass));
        return;
    }
    mass = density * volume;
}

// Touches just the three rotation bits, so position freezes survive. With FreezePositionY (4) set,
// freezing gives 116 and unfreezing returns to 4. Unfreezing also clears axes that were frozen one
// by one.
void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freeze) constraints |= RigidbodyConstraints::FreezeRotation;
    else constraints &= ~RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::AddLinear(const Vector3& amount, ForceMode mode) {
    if (!std::isfinite(amount.x) || !std::isfinite(amount.y) || !std::isfinite(amount.z)) {
        Log::Error("Rigidbody", Str("refused a non-finite force on \"", gameObject()->name(), "\""));
        return;
    }
    // Four modes fold into two sums by multiplying the mass-independent ones by mass: at mass 2,
    // an acceleration of (0, 3, 0) adds a force of (0, 6, 0). The mass is the one at the time of
    // the call; changing it later does not rescale what is pending.
    switch (mode) {
        case ForceMode::Force: pending_.force += amount; break;
        case ForceMode::Acceleration: pending_.force += amount * mass; break;
        case ForceMode::Impulse: pending_.impulse += amount; break;
        case ForceMode::VelocityChange: pending_.impulse += amount * mass; break;
    }
    pending_.any = true;
}

void Rigidbody::AddAngular(const Vector3& amount, ForceMode mode) {
    if (!std::isfinite(amount.x) || !std::isfinite(amount.y) || !std::isfinite(amount.z)) {
        Log::Error("Rigidbody", Str("refused a non-finite torque on \"", gameObject()->name(), "\""));
        return;
    }
    // Unlike the linear case, the mass-independent modes keep their own sums: turning them into
    // torque takes the inertia about each axis, not the mass.
    switch (mode) {
        case ForceMode::Force: pending_.torque += amount; break;
        case ForceMode::Acceleration: pending_.angularAcceleration += amount; break;
        case ForceMode::Impulse: pending_.angularImpulse += amount; break;
        case ForceMode::VelocityChange: pending_.angularVelocityChange += amount; break;
    }
    pending_.any = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { AddLinear(force, mode); }
// Turned to world space with the rotation at the time of the call, so later turning does not
// redirect it.
void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddLinear(rotation() * localForce, mode); }
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { AddAngular(torque, mode); }
void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) { AddAngular(rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z) || !std::isfinite(worldPoint.x) ||
        !std::isfinite(worldPoint.y) || !std::isfinite(worldPoint.z)) {
        Log::Error("Rigidbody", Str("refused a non-finite force at a point on \"", gameObject()->name(), "\""));
        return;
    }
    // A force off the centre also turns the body, so each one is kept with its point instead of
    // being added to the plain sums.
    switch (mode) {
        case ForceMode::Force: pending_.forcesAtPoints.emplace_back(force, worldPoint); break;
        case ForceMode::Acceleration: pending_.forcesAtPoints.emplace_back(force * mass, worldPoint); break;
        case ForceMode::Impulse: pending_.impulsesAtPoints.emplace_back(force, worldPoint); break;
        case ForceMode::VelocityChange: pending_.impulsesAtPoints.emplace_back(force * mass, worldPoint); break;
    }
    pending_.any = true;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& origin, float radius, float upwardsModifier, ForceMode mode) {
    Vector3 center = worldCenterOfMass();
    // Lowering the source tilts the push upwards, while the fading below still uses the real
    // origin. With force 100, radius 10 and distance 4, the falloff is 0.6 and the push is 60.
    Vector3 source = origin - Vector3::up() * upwardsModifier;
    float distance = Vector3::Distance(origin, center);
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 direction = (center - source).normalized();
    // Straight up when the explosion sits exactly on the body.
    if (direction == Vector3::zero()) direction = Vector3::up();
    // Applied as a linear push on the whole body, so the explosion adds no spin.
    AddLinear(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!body_ || isKinematic) return;
    // Speeds are cleared first so the body does not resume its old motion when woken. Pending
    // forces are left in place.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic) body_->activate(true);
}

}  // namespace rv
