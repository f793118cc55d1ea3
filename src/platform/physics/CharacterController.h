#pragma once
// The upright capsule a walking character moves with. Move(offset) sweeps it through the world,
// sliding along what it meets, stepping up ledges no higher than stepOffset and refusing to climb
// ground steeper than slopeLimit; it keeps skinWidth of air between itself and what it touches.
// Each contact of a move is reported once to the object's components (OnControllerColliderHit).
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/ControllerColliderHit.h"

namespace rv {

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    // Moves shorter than this are not made.
    float minMoveDistance = 0.0f;
    // Dynamic bodies bounce off the capsule; off leaves it to ray casts and triggers only.
    bool detectCollisions = true;

    static void DescribeFields(FieldTable& fields);

    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Displacement of the last Move over the frame time it was made in.
    Vector3 velocity() const { return velocity_; }
    // Capsule ends (sphere centres) in world space.
    Vector3 bottomSphereCenter() const;
    Vector3 topSphereCenter() const;

protected:
    btCollisionShape* BuildShape(const Vector3& scale) const override;
    ShapeSignature Signature() const override;
    bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const override;
    float ScaledVolume(const Vector3& scale) const override;

private:
    struct SweepResult {
        bool hit = false;
        float distance = 0.0f;
        Vector3 point, normal;
        Collider* collider = nullptr;
    };
    struct PendingHit {
        Ref<Collider> collider;
        Vector3 point, normal, direction;
        float length = 0.0f;
    };
    enum class Pass { Up, Side, Down };
    // Slides the capsule centre by `motion`; returns where it ends. Sets `grounded` to the ground
    // normal's walkability when the down pass lands.
    Vector3 Slide(Vector3 position, Vector3 motion, Pass pass, CollisionFlags& flags, std::vector<PendingHit>& hits,
                  Vector3* landedNormal) const;
    SweepResult Sweep(const Vector3& from, const Vector3& to) const;
    void Depenetrate(Vector3& position) const;
    float halfSegment() const;
    Vector3 capsuleCenter() const;
    void PlaceAt(const Vector3& capsuleCenter);

    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    bool warnedNoPhysics_ = false;
    std::vector<PendingHit> hitScratch_, liftHitScratch_;
};

}  // namespace rv
