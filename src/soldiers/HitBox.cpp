/*
 * Forwards hits on one body part to the soldier's HealthScript, scaled by the part's multiplier.
 * Alongside that it keeps a short-lived damage total and one waiting push, both settled in the
 * next Update.
 */
#include "soldiers/HitBox.h"

#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/HealthScript.h"

namespace rv {

RV_COMPONENT_KIND(HitBox);

void HitBox::DescribeFields(FieldTable& f) {
    f.Add("damageMultiplyer", &HitBox::damageMultiplyer)
        .Add("isHead", &HitBox::isHead)
        .Add("addForceVector", &HitBox::addForceVector)
        .Add("canDoSingleHealthBoxDamage", &HitBox::canDoSingleHealthBoxDamage);
}

void HitBox::Awake() {
    myScript_ = Ref<HealthScript>(gameObject()->GetComponentInParent<HealthScript>());
    myRigidBody_ = Ref<Rigidbody>(gameObject()->GetComponent<Rigidbody>());
}

HealthScript* HitBox::health() const {
    // Falls back to a fresh search of the parents when the reference taken in Awake is empty.
    if (HealthScript* h = myScript_.get()) return h;
    return gameObject()->GetComponentInParent<HealthScript>();
}

void HitBox::Update() {
    // Takes off just what was added since the last Update, so a hit stays readable until the
    // part's next Update.
    damageTakenThisFrame -= clearNextFrame_;
    clearNextFrame_ = 0.0f;
    if (forcePending_) {
        forcePending_ = false;
        if (Rigidbody* body = myRigidBody_.get()) body->AddForce(pendingForce_, ForceMode::Impulse);
    }
}

void HitBox::Damage(float damage, int targetId, int killType) {
    const float dealt = damage * damageMultiplyer;
    damageTakenThisFrame += dealt;
    clearNextFrame_ += dealt;
    if (HealthScript* h = health()) h->Damage(dealt, targetId, killType, isHead);
}

void HitBox::Damage(float damage, float force, const Vector3& direction, int targetId, int killType) {
    // Damage adds up between updates but the push does not: a later hit replaces the waiting one.
    pendingForce_ = direction * force;
    forcePending_ = true;
    Damage(damage, targetId, killType);
}

void HitBox::SingleHitBoxDamage(float damage, int targetId) {
    // Without the single-hit option a blast is scaled and counted like a bullet, once for each
    // part it reaches.
    if (!canDoSingleHealthBoxDamage) {
        Damage(damage, targetId, 0);
        return;
    }
    // A blast hurts the soldier once, by its own amount, whichever part it reached first.
    if (HealthScript* h = health()) h->SingleHitBoxDamage(damage, targetId);
}

}  // namespace rv
