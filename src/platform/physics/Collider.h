#pragma once
// Base of every collision shape on a scene object. Without a rigid body above it a collider is
// static (it follows its transform when moved); under a Rigidbody it becomes part of that body.
// Triggers never collide; they report overlaps. Lifetime follows the component: enabling adds
// it to the world's physics, disabling removes it.
#include <array>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

class btCollisionShape;
class btCollisionObject;

namespace rv {

class PhysicsWorld;
class Rigidbody;

// The values a shape is built from; a change of any of them rebuilds the shape at the next step.
struct ShapeSignature {
    std::array<float, 10> values{};
    bool operator==(const ShapeSignature&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    // In the object's local space (scaled with it).
    Vector3 center = Vector3::zero();
    PhysicMaterial material;

    Rigidbody* attachedRigidbody() const { return body_; }
    PhysicsWorld* physicsWorld() const { return physics_; }
    // Whether the point lies inside the shape as last synced (meshes that are not convex: never).
    bool ContainsPoint(const Vector3& worldPoint) const;
    // Volume of the scaled shape, for density-derived masses.
    float Volume() const;
    // Centre of the shape in world space.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    // Bullet objects, for the physics layer only.
    btCollisionShape* shape() const { return shape_; }
    btCollisionObject* standaloneObject() const { return object_; }

protected:
    template <typename T>
    static void DescribeColliderFields(FieldTable& fields) {
        fields.Add<T, bool>("isTrigger", &T::isTrigger).template Add<T, Vector3>("center", &T::center);
    }
    // A new shape for the current fields at an absolute scale; the physics layer owns it.
    virtual btCollisionShape* BuildShape(const Vector3& scale) const = 0;
    virtual ShapeSignature Signature() const = 0;
    // `p` is in the collider's own frame (centre removed, scale applied).
    virtual bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const = 0;
    virtual float ScaledVolume(const Vector3& scale) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    btCollisionShape* shape_ = nullptr;
    btCollisionObject* object_ = nullptr;  // when not part of a body
    Rigidbody* body_ = nullptr;            // when part of a body, or the body a trigger rides on
    int childIndex_ = -1;
    ShapeSignature builtSignature_;
    Vector3 builtScale_ = Vector3::one();
    bool builtTrigger_ = false;
    uint32_t syncedVersion_ = 0;
    uint64_t serial_ = 0;        // registration order, the order colliders are brought in step
    uint64_t checkedStep_ = 0;   // the last step that looked at its transform and fields
    bool registered_ = false;
};

}  // namespace rv
