/*
 * Applies damage to one soldier and carries it through to death. Damage lowers shields and health
 * through ReduceHealthAndShields, reports the kill to the battle link when health runs out, then
 * calls DeathCheck, which stops the gun and the brain. Tick runs between hits: it clears the
 * per-frame flags, counts the timers down and regrows shields. Nothing here clears dead_ once it
 * is set, so death is final for the component.
 */
#include "soldiers/HealthScript.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/GunScript.h"
#include "soldiers/SoldierBattleLink.h"
#include "soldiers/SoundScript.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(HealthScript);

void HealthScript::DescribeFields(FieldTable& f) {
    f.Add("health", &HealthScript::health)
        .Add("shields", &HealthScript::shields)
        .Add("shieldsBlockDamage", &HealthScript::shieldsBlockDamage)
        .Add("timeBeforeShieldRegen", &HealthScript::timeBeforeShieldRegen)
        .Add("shieldRegenRate", &HealthScript::shieldRegenRate)
        .Add("pickUps", &HealthScript::pickUps)
        .Add("staggerThreshhold", &HealthScript::staggerThreshhold)
        .Add("canStagger", &HealthScript::canStagger)
        .Add("staggerOdds", &HealthScript::staggerOdds)
        .Add("timeBetweenNextStaggers", &HealthScript::timeBetweenNextStaggers)
        .Add("useDeathAnimation", &HealthScript::useDeathAnimation);
}

void HealthScript::Awake() {
    maxHealth = health;
    // Only a negative value is replaced; shields of 0 stay 0, and Tick then never regrows them
    // because the maximum is 0 too.
    if (shields < 0.0f) shields = 0.1f;
    maxShields = shields;
}

BaseScript* HealthScript::brain() const { return gameObject()->GetComponent<BaseScript>(); }

void HealthScript::Update() { Tick(time().deltaTime()); }

void HealthScript::Tick(float dt) {
    beenHitYetThisFrame = false;
    singleHitTaken_ = false;
    if (dead_) return;
    currentTimeBeforeShieldRegen -= dt;
    timeTillNextStagger -= dt;
    // The delay restarts on every hit. With the defaults, shields broken to 0 wait 5 seconds and
    // then need 2.5 more to climb back to 25 at 10 per second.
    if (currentTimeBeforeShieldRegen < 0.0f && shields < maxShields) {
        shields += shieldRegenRate * dt;
        if (shields >= maxShields) {
            shields = maxShields;
            if (BaseScript* b = brain()) b->shouldFireFromCover = true;
        }
    }
}

void HealthScript::Damage(float damage, int targetId, int, bool isHeadShot) {
    // A body already down takes no more: pellets, blasts over many hit boxes, shots at the ragdoll.
    if (dead_) return;
    beenHitYetThisFrame = true;
    if (TargetScript* t = gameObject()->GetComponent<TargetScript>()) t->CheckForLOSAwareness(true);
    ReduceHealthAndShields(damage);
    if (BaseScript* b = brain()) b->CheckToSeeIfWeShouldDodge();
    // dead_ is tested again in case the calls above already led to DeathCheck.
    if (health > 0.0f || dead_) return;
    if (!KillState) {
        KillState = true;
        if (SoldierBattleLink* link = SoldierBattleLink::Current()) link->OnSoldierKilled(targetId, isHeadShot);
    }
    DeathCheck();
}

void HealthScript::SingleHitBoxDamage(float damage, int targetId) {
    // The flag is shared by all hit boxes of the soldier and lasts until the next Tick. Direct
    // calls to Damage neither test nor set it, so bullets still count in the same frame.
    if (singleHitTaken_) return;
    singleHitTaken_ = true;
    Damage(damage, targetId, 0, false);
}

void HealthScript::ReduceHealthAndShields(float damage) {
    const float shieldsBefore = shields;
    // For 40 damage against 25 shields and 100 health, this branch leaves 0 and 60, while the
    // blocking branch absorbs 25 and leaves 0 and 85.
    if (!shieldsBlockDamage) {
        shields = shields - damage > 0.0f ? shields - damage : 0.0f;
        health -= damage;
    } else {
        const float absorbed = damage < shields ? damage : shields;
        shields -= absorbed;
        health -= damage - absorbed;
    }
    BaseScript* b = brain();
    SoundScript* sound = gameObject()->GetComponent<SoundScript>();
    // Uses the shields from before the hit, since they are already reduced here. Only a hit that
    // exceeds shields still standing suppresses a soldier in cover, who holds fire until Tick has
    // refilled them completely.
    if (b && damage > shieldsBefore && b->inCover && shieldsBefore > 0.0f) {
        if (sound) sound->PlaySuppressedAudio();
        b->shouldFireFromCover = false;
    }
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
    if (sound) sound->PlayDamagedAudio();
    // A killing hit never staggers. The random draw comes before the cooldown test, so swapping
    // them would change how many numbers are drawn.
    if (b && health > 0.0f && damage >= staggerThreshhold && canStagger && random().Value() < staggerOdds && timeTillNextStagger <= 0.0f) {
        b->StaggerAgent();
        timeTillNextStagger = timeBetweenNextStaggers;
    }
}

// Does not look at health: any call kills a soldier that is not yet dead.
void HealthScript::DeathCheck() {
    if (dead_) return;
    dead_ = true;
    SceneObject* o = gameObject();
    BaseScript* b = brain();
    if (b) b->SetAiming(false);
    if (useDeathAnimation)
        if (AnimationScript* a = o->GetComponent<AnimationScript>()) a->PlayDeath();
    if (GunScript* g = o->GetComponent<GunScript>()) g->StopGun();
    if (SoundScript* s = o->GetComponent<SoundScript>()) s->PlayDyingAudio();
    if (isFirstDeath) {
        isFirstDeath = false;
        const TargetScript* t = o->GetComponent<TargetScript>();
        // An empty list yields an empty name. The index stays valid only while Range excludes its
        // upper bound.
        const std::string pickUp = pickUps.empty() ? std::string() : pickUps[static_cast<size_t>(random().Range(0, static_cast<int>(pickUps.size())))];
        if (SoldierBattleLink* link = SoldierBattleLink::Current())
            link->OnSoldierFirstDeath(t ? t->myTeamID : 1, o->transform().position(), pickUp);
    }
    if (b) b->KillAI();
    SetEnabled(false);
}

void HealthScript::KillAI() {
    if (BaseScript* b = brain()) b->KillAI();
}

}  // namespace rv
