#pragma once
// A simulated body made of the colliders on its object and below it. Dynamic bodies move under
// forces and write their pose back to the transform; kinematic ones follow their transform and
// push dynamic ones. Forces added between steps apply at the next physics step. Angular
// velocities are in radians per second (a physical rate, not a rule angle).
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/RigidbodyInterpolation.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

class btRigidBody;
class btCompoundShape;

namespace rv {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    // Fraction of velocity lost per second (linear model: v *= 1 - drag * dt).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int interpolation = static_cast<int>(RigidbodyInterpolation::None);
    int constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;
    // Linear and angular speeds below which a body may fall asleep.
    float sleepThreshold = 0.1f;

    static void DescribeFields(FieldTable& fields);

    // --- pose and velocity ---------------------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Kinematic bodies: moves there during the next step (pushing what is in the way); dynamic
    // bodies: teleports.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);
    // Velocity of the body at a world point, and at a point in the body's own space.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // --- centre of mass and mass -----------------------------------------------------------------
    // In the object's space; follows the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Mass from the colliders' volume times `density` (kg per cubic metre).
    void SetDensity(float density);
    bool freezeRotation() const { return (constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    // --- forces ---------------------------------------------------------------------------------
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `origin` (moved down by `upwardsModifier`) fading linearly to 0 at
    // `radius` (radius 0: no fading); nothing beyond the radius.
    void AddExplosionForce(float force, const Vector3& origin, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // --- sleeping -------------------------------------------------------------------------------
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    const std::vector<Collider*>& colliders() const { return colliders_; }
    btRigidBody* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Impulse-like amounts waiting for the next step (forces are turned into impulses there).
    struct Pending {
        Vector3 force, torque;                 // continuous, N and N*m
        Vector3 impulse, angularImpulse;       // instant, N*s
        Vector3 angularAcceleration, angularVelocityChange;  // mass-independent, rad/s^2 and rad/s
        std::vector<std::pair<Vector3, Vector3>> forcesAtPoints;   // (force, world point)
        std::vector<std::pair<Vector3, Vector3>> impulsesAtPoints;
        bool any = false;
    };
    void AddLinear(const Vector3& amount, ForceMode mode);
    void AddAngular(const Vector3& amount, ForceMode mode);

    PhysicsWorld* physics_ = nullptr;
    btRigidBody* body_ = nullptr;
    btCompoundShape* compound_ = nullptr;
    std::vector<Collider*> colliders_;
    bool dirty_ = true;
    bool registered_ = false;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;       // object space, unscaled metres
    Vector3 unitInertia_ = Vector3::one();
    // Settings as last given to Bullet.
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    int appliedConstraints_ = -1;
    Pending pending_;
    Vector3 preStepVelocity_;
    bool restingBounds_ = false;  // asleep, unmoved, and its broad-phase bounds up to date
    bool restingWritten_ = false;  // asleep, unmoved, and its transform and poses already its resting pose
    // Poses written to the transform, for interpolation and for telling our writes from others'.
    Vector3 previousPosition_, currentPosition_;
    Quaternion previousRotation_, currentRotation_;
    uint32_t writtenVersion_ = 0;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool hasMoveRotation_ = false;
    // Values set before the body exists.
    Vector3 initialVelocity_, initialAngularVelocity_;
};

}  // namespace rv
