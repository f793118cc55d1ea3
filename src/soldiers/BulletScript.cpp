/*
 * Moves a bullet by casting a ray over each frame's step until it hits, comes near its homing
 * target or outlives maxLifeTime. Update calls Fly, and a hit goes to ApplyHit, which deals the
 * damage and leaves the physical push for a later Update. The struck_ flag ends the flight in
 * every case and stays set until OnEnable clears it for another use. Finish then hands the object
 * to the registry's pool or destroys it.
 */
#include "soldiers/BulletScript.h"

#include "characters/Ravozi.h"
#include "core/GameLayers.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/HitBox.h"

namespace rv {

RV_COMPONENT_KIND(BulletScript);

void BulletScript::DescribeFields(FieldTable& f) {
    f.Add("speed", &BulletScript::speed)
        .Add("layerMask", &BulletScript::layerMask)
        .Add("maxLifeTime", &BulletScript::maxLifeTime)
        .Add("damage", &BulletScript::damage)
        .Add("bulletForce", &BulletScript::bulletForce)
        .Add("timeToDestroyAfterHitting", &BulletScript::timeToDestroyAfterHitting)
        .Add("homingTrackingSpeed", &BulletScript::homingTrackingSpeed)
        .Add("minDistToDetonate", &BulletScript::minDistToDetonate)
        .Add("friendlyTag", &BulletScript::friendlyTag)
        .Add("killType", &BulletScript::killType);
}

// With damage 10 the hero loses 2 at level 2, about 3.3 at level 4, 5 at level 9 and the full 10
// from level 10 on.
float BulletScript::HeroDamageAtLevel(float damage, int level) {
    if (level < 3) return damage / 5.0f;
    if (level <= 5) return damage / 3.0f;
    if (level <= 9) return damage / 2.0f;
    return damage;
}

void BulletScript::Awake() {
    // A mask of 0 counts as unset, since a ray with no layers could hit nothing.
    if (layerMask == 0) layerMask = static_cast<int>(GameLayers::kProjectileMask);
}

void BulletScript::Start() {}

void BulletScript::OnEnable() {
    // A reused bullet flies afresh.
    life_ = 0.0f;
    struck_ = false;
    pushPending_ = false;
    // Homing has to be set after the object is switched on, because enabling drops the target of
    // the earlier flight.
    target.reset();
}

void BulletScript::Finish(float delay) {
    ControllerScript* r = ControllerScript::Current();
    // Without a pool key or a running registry nothing could reuse the object, so it is destroyed.
    if (!poolKey.empty() && r) r->ReturnPooled(poolKey, *gameObject(), delay);
    else world().Destroy(gameObject(), delay);
}

void BulletScript::Update() {
    if (struck_) {
        // The flag is cleared first, so one hit pushes once however many frames the bullet
        // lingers.
        if (pushPending_) {
            pushPending_ = false;
            if (Rigidbody* body = hit_.rigidbody()) body->AddForceAtPosition(transform().forward() * bulletForce, hit_.point, ForceMode::Impulse);
        }
        return;
    }
    Fly(time().deltaTime());
}

bool BulletScript::Fly(float dt) {
    if (struck_) return true;
    life_ += dt;
    if (life_ > maxLifeTime) {
        struck_ = true;
        Finish(0.0f);
        return false;
    }
    Transform& t = transform();
    if (SceneObject* homing = target.get()) {
        const Vector3 to = homing->transform().position() - t.position();
        if (to.sqrMagnitude() < minDistToDetonate * minDistToDetonate) {
            struck_ = true;
            Finish(0.0f);
            return true;
        }
        // With tracking speed 3 and a 0.02 s frame the turn covers 0.06 of the remaining angle, so
        // the bullet curves in gradually.
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(to), homingTrackingSpeed * dt));
    }
    const float length = speed * dt;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    RaycastHit hit;
    // The ray covers the whole step, 2.4 units at speed 120 and 0.02 s, so thin objects between
    // two positions are still hit.
    if (physics && physics->Raycast(t.position(), t.forward(), hit, length, static_cast<uint32_t>(layerMask))) {
        t.SetPosition(hit.point);
        struck_ = true;
        hit_ = hit;
        ApplyHit(hit);
        return true;
    }
    t.SetPosition(t.position() + t.forward() * length);
    return false;
}

void BulletScript::ApplyHit(const RaycastHit& hit) {
    SceneObject* o = hit.gameObject();
    if (o && (friendlyTag.empty() || !o->CompareTag(friendlyTag))) {
        // The hero is looked for up the parent chain, a hit box only on the struck object itself.
        // A hero who can't be hurt still ends the search here.
        if (Ravozi* hero = o->GetComponentInParent<Ravozi>()) {
            if (canHurtHero) hero->Damage(HeroDamageAtLevel(damage, level));
        } else if (HitBox* box = o->GetComponent<HitBox>()) {
            box->Damage(damage, bulletId, killType);
        }
    }
    pushPending_ = true;
    Finish(timeToDestroyAfterHitting);
}

}  // namespace rv
