#pragma once
// One body part of a battle soldier that takes shots: it scales the damage (head x2, torso x1,
// limbs x0.5), marks head shots, and hands the damage to the soldier's health.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class HealthScript;
class Rigidbody;

class HitBox : public Component {
public:
    float damageMultiplyer = 1.0f;
    bool isHead = false;
    Vector3 addForceVector;
    bool canDoSingleHealthBoxDamage = true;
    float damageTakenThisFrame = 0.0f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Update() override;

    void Damage(float damage, int targetId, int killType);
    void Damage(float damage, float force, const Vector3& direction, int targetId, int killType);
    void ApplyDamage(float damage, int targetId) { Damage(damage, targetId, 0); }
    void ApplyDamage(float damage, float force, const Vector3& direction, int targetId) { Damage(damage, force, direction, targetId, 0); }
    void SingleHitBoxDamage(float damage, int targetId);
    HealthScript* health() const;

private:
    Ref<HealthScript> myScript_;
    Ref<Rigidbody> myRigidBody_;
    float clearNextFrame_ = 0.0f;
    Vector3 pendingForce_;
    bool forcePending_ = false;
};

}  // namespace rv
