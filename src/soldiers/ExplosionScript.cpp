/*
 * Sets off a blast once and then pushes the bodies it reached. Start calls Detonate, which deals
 * the damage and gathers rigid bodies in bodies_; the next Update gives them their impulse and
 * empties the list. detonated_ and pushed_ let each half run a single time.
 */
#include "soldiers/ExplosionScript.h"

#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/Scripts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/HitBox.h"

namespace rv {

RV_COMPONENT_KIND(ExplosionScript);

void ExplosionScript::DescribeFields(FieldTable& f) {
    f.Add("explosionRadius", &ExplosionScript::explosionRadius)
        .Add("explosionPower", &ExplosionScript::explosionPower)
        .Add("upwardsPower", &ExplosionScript::upwardsPower)
        .Add("damage", &ExplosionScript::damage)
        .Add("layerMask", &ExplosionScript::layerMask)
        .Add("explosionTime", &ExplosionScript::explosionTime)
        .Add("scaleDamageByDistance", &ExplosionScript::scaleDamageByDistance)
        .Add("shouldDoSingleHitboxDamage", &ExplosionScript::shouldDoSingleHitboxDamage);
}

void ExplosionScript::Start() { Detonate(); }

void ExplosionScript::Detonate() {
    if (detonated_) return;
    detonated_ = true;
    // Removal waits for explosionTime, which leaves the object in place for Update to push the
    // bodies. It is scheduled before the physics check, so the blast goes away even without a
    // physics world.
    world().Destroy(gameObject(), explosionTime);
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX3D("Effects/GrenadeExplosion", gameObject());
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return;
    const Vector3 at = transform().position();
    const uint32_t blockers = layerMask != 0 ? static_cast<uint32_t>(layerMask) : ControllerScript::kSightMask;
    // The same damage everywhere inside the radius; the hero is hurt once however many of his parts it reaches.
    bool heroHit = false;
    for (Collider* c : physics->OverlapSphere(at, explosionRadius)) {
        SceneObject* o = c->gameObject();
        // The line of the blast runs to the object's origin, not to the nearest point of its
        // collider.
        const Vector3 to = o->transform().position();
        RaycastHit hit;
        // Hitting the collider itself is a clear line; another collider in between shields it.
        if (physics->Linecast(at, to, hit, blockers) && hit.collider() != c) continue;
        if (Ravozi* hero = o->GetComponentInParent<Ravozi>()) {
            if (!heroHit) hero->Damage(damage);
            heroHit = true;
        } else if (HitBox* box = o->GetComponent<HitBox>()) {
            // Damage is called for each hit box reached, so three boxes in reach mean three calls.
            if (shouldDoSingleHitboxDamage) box->SingleHitBoxDamage(damage, targetId);
            else box->Damage(damage, targetId, 0);
        }
        // Held as a Ref because the body may be gone by the time Update runs, which skips empty
        // ones.
        if (Rigidbody* body = c->attachedRigidbody()) bodies_.push_back(Ref<Rigidbody>(body));
    }
}

void ExplosionScript::Update() {
    if (!detonated_ || pushed_) return;
    pushed_ = true;
    const Vector3 at = transform().position();
    for (const auto& ref : bodies_)
        if (Rigidbody* body = ref.get()) body->AddExplosionForce(explosionPower, at, explosionRadius, upwardsPower, ForceMode::Impulse);
    bodies_.clear();
}

}  // namespace rv
