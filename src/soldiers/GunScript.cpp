/*
 * Drives a soldier's gun as a state machine that Step advances once a frame. From Idle, BeginCycle
 * opens a volley, BeginVolley sets its number of bursts, NextBurst checks the line of fire,
 * RunBurst spaces the shots and FireOneShot spawns the bullets; EndVolley leads through a reload
 * or a pause back to Idle. The phases share wait_ as their countdown, and
 * currentBulletsUntilReload carries the magazine from volley to volley. Awake must run before the
 * first shot, as it converts the limits into the form the checks use.
 */
#include "soldiers/GunScript.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/BulletScript.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/SoldierBattleLink.h"
#include "soldiers/SoundScript.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(GunScript);

void GunScript::DescribeFields(FieldTable& f) {
    f.Add("bulletObject", &GunScript::bulletObject)
        .Add("bulletSpawn", &GunScript::bulletSpawn)
        .Add("bulletSound", &GunScript::bulletSound)
        .Add("bulletSoundVolume", &GunScript::bulletSoundVolume)
        .Add("muzzleFlash", &GunScript::muzzleFlash)
        .Add("flashDestroyTime", &GunScript::flashDestroyTime)
        .Add("pelletsPerShot", &GunScript::pelletsPerShot)
        .Add("secondaryFireObject", &GunScript::secondaryFireObject)
        .Add("grenadeSpawn", &GunScript::grenadeSpawn)
        .Add("oddsToSecondaryFire", &GunScript::oddsToSecondaryFire)
        .Add("minDistForSecondaryFire", &GunScript::minDistForSecondaryFire)
        .Add("maxDistForSecondaryFire", &GunScript::maxDistForSecondaryFire)
        .Add("minTimeBetweenSecondaryFire", &GunScript::minTimeBetweenSecondaryFire)
        .Add("canDropGrenda", &GunScript::canDropGrenda)
        .Add("needsLOSForSecondaryFire", &GunScript::needsLOSForSecondaryFire)
        .Add("minPauseTime", &GunScript::minPauseTime)
        .Add("randomPauseTimeAdd", &GunScript::randomPauseTimeAdd)
        .Add("minRoundsPerVolley", &GunScript::minRoundsPerVolley)
        .Add("maxRoundsPerVolley", &GunScript::maxRoundsPerVolley)
        .Add("shotsPerBurst", &GunScript::shotsPerBurst)
        .Add("rateOfFire", &GunScript::rateOfFire)
        .Add("burstFireRate", &GunScript::burstFireRate)
        .Add("bulletsUntilReload", &GunScript::bulletsUntilReload)
        .Add("reloadTime", &GunScript::reloadTime)
        .Add("reloadSound", &GunScript::reloadSound)
        .Add("reloadSoundVolume", &GunScript::reloadSoundVolume)
        .Add("inaccuracy", &GunScript::inaccuracy)
        .Add("maxFiringAngle", &GunScript::maxFiringAngle)
        .Add("maxSecondaryFireAngle", &GunScript::maxSecondaryFireAngle)
        .Add("LOSLayermask", &GunScript::LOSLayermask)
        .Add("distInFrontOfTargetAllowedForCover", &GunScript::distInFrontOfTargetAllowedForCover)
        .Add("coverTransitionTime", &GunScript::coverTransitionTime)
        .Add("soundRadius", &GunScript::soundRadius)
        .Add("minimumDistToFireGun", &GunScript::minimumDistToFireGun)
        .Add("maximumDistToFireGun", &GunScript::maximumDistToFireGun)
        .Add("checkForFriendlyFire", &GunScript::checkForFriendlyFire)
        .Add("friendlyTag", &GunScript::friendlyTag)
        .Add("killType", &GunScript::killType);
}

void GunScript::Awake() {
    // A burst is at least one shot: the volley limits are counted in bursts of that many.
    if (shotsPerBurst < 1) shotsPerBurst = 1;
    if (pelletsPerShot < 1) pelletsPerShot = 1;
    // Integer division rounds down: at 3 shots per burst, 10 rounds become 3 bursts and 1 round
    // becomes 0. NextBurst ends a volley that draws 0.
    minBurstsPerVolley = minRoundsPerVolley / shotsPerBurst;
    maxBurstsPerVolley = maxRoundsPerVolley / shotsPerBurst;
    currentBulletsUntilReload = bulletsUntilReload;
    // The fields give a whole cone, while the checks measure from its centre line, so 10 degrees
    // become 5 to each side. These lines overwrite the fields, so a second run would halve and
    // square them again.
    maxFiringAngle *= 0.5f;
    maxSecondaryFireAngle *= 0.5f;
    // BeginVolley compares these with a squared distance, which saves a square root.
    minimumDistToFireGun *= minimumDistToFireGun;
    maximumDistToFireGun *= maximumDistToFireGun;
    // A mask of 0 means not set; the registry's mask is used, or the constant when there is no
    // registry.
    if (LOSLayermask == 0) {
        ControllerScript* r = ControllerScript::Current();
        LOSLayermask = static_cast<int>(r ? r->sightMask() : ControllerScript::kSightMask);
    }
}

void GunScript::Start() {
    // Without a spawn point of their own, grenades leave from the muzzle.
    if (!grenadeSpawn) grenadeSpawn = bulletSpawn;
}

BaseScript* GunScript::brain() const { return gameObject()->GetComponent<BaseScript>(); }

Vector3 GunScript::Muzzle() const {
    SceneObject* m = bulletSpawn.get();
    return (m ? m : gameObject())->transform().position();
}

Vector3 GunScript::MuzzleForward() const {
    SceneObject* m = bulletSpawn.get();
    return (m ? m : gameObject())->transform().forward();
}

// Prefers the aim point, then the target itself. With neither it returns a point one unit ahead of
// the muzzle, so callers still get a usable direction.
Vector3 GunScript::AimPoint() const {
    if (SceneObject* p = LOSTargetTransform.get()) return p->transform().position();
    if (SceneObject* t = targetTransform.get()) return t->transform().position();
    return Muzzle() + MuzzleForward();
}

void GunScript::AssignTarget(SceneObject* aTarget, SceneObject* aimPoint) {
    targetTransform = Ref<SceneObject>(aTarget);
    LOSTargetTransform = Ref<SceneObject>(aimPoint ? aimPoint : aTarget);
    // Passing null makes the gun unaware. A volley under way is not cut off here; NextBurst ends
    // it when it finds no target.
    aware = aTarget != nullptr;
}

// Leaves the phase alone. Shots left in a burst are still counted off by RunBurst, but FireOneShot
// returns early without a target.
void GunScript::EndEngage() {
    aware = false;
    targetTransform.reset();
    LOSTargetTransform.reset();
}

void GunScript::StopGun() {
    // Nothing in this class clears stopped_, so Step no longer advances the phases.
    stopped_ = true;
    aware = false;
    isFiring = false;
}

void GunScript::Update() { Step(time().deltaTime()); }

void GunScript::Step(float dt) {
    // Counts calls, not seconds. From its default of 30 it drops below zero on the 31st call, and
    // FireOneGrenade refuses to throw until then.
    timer -= 1.0f;
    // Placed before the early returns, so the grenade cooldown also runs while the battle does
    // not.
    if (secondaryCooldown_ > 0.0f) {
        secondaryCooldown_ -= dt;
        if (secondaryCooldown_ <= 0.0f) canThrowGrenade = true;
    }
    if (stopped_) return;
    SoldierBattleLink* link = SoldierBattleLink::Current();
    // Outside a running battle, phase and wait_ stay frozen and carry on from the same point
    // later.
    if (!link || !link->IsInGame()) return;
    switch (phase_) {
        case Phase::Idle:
            if (!aware || isFiring || isWaiting) return;
            if (bulletObject.empty()) {
                Log::Warning("GunScript", "Can't fire because there is no bullet object selected!");
                // Stopping here keeps the warning from being logged every frame.
                stopped_ = true;
                return;
            }
            BeginCycle();
            return;
        case Phase::CoverWait:
            wait_ -= dt;
            if (wait_ <= 0.0f) BeginVolley();
            return;
        case Phase::Burst:
            RunBurst(dt);
            return;
        case Phase::BetweenBursts:
            wait_ -= dt;
            if (wait_ <= 0.0f) NextBurst();
            return;
        case Phase::Reloading:
            wait_ -= dt;
            if (wait_ > 0.0f) return;
            isReloading = false;
            currentBulletsUntilReload = bulletsUntilReload;
            phase_ = Phase::Pausing;
            // The pause after a reload is between 0 and minPauseTime and leaves out
            // randomPauseTimeAdd, so it is usually shorter than the one EndVolley sets.
            wait_ = minPauseTime * random().Value();
            return;
        case Phase::Pausing:
            wait_ -= dt;
            if (wait_ > 0.0f) return;
            isWaiting = false;
            phase_ = Phase::Idle;
            return;
    }
}

void GunScript::RunBurst(float dt) {
    // The gap is added to wait_ rather than assigned, so a long frame fires every shot that fell
    // due. At 12 shots a second the gap is about 0.083 s; a 0.2 s frame after the first shot fires
    // two more and leaves 0.05 s to wait.
    wait_ -= dt;
    while (wait_ <= 0.0f && shotsLeftInBurst_ > 0) {
        --shotsLeftInBurst_;
        // The round is spent here, even if FireOneShot then returns without firing.
        --currentBulletsUntilReload;
        FireOneShot();
        if (shotsLeftInBurst_ > 0) wait_ += 1.0f / (burstFireRate > 0.0f ? burstFireRate : 12.0f);
    }
    if (shotsLeftInBurst_ > 0) return;
    EndBurst();
}

void GunScript::EndBurst() {
    // Skipped bursts are counted too, so a volley at a hidden target still comes to an end.
    --currentRoundsPerVolley;
    if (currentRoundsPerVolley > 0) {
        phase_ = Phase::BetweenBursts;
        // rateOfFire is in bursts per second: 2 gives a wait of 0.5 s. Zero or less falls back to
        // 2, which avoids a division by zero.
        wait_ = 1.0f / (rateOfFire > 0.0f ? rateOfFire : 2.0f);
    } else {
        EndVolley();
    }
}

void GunScript::BeginCycle() {
    // Set before the cover wait, so the gun already counts as firing while the soldier moves out.
    isFiring = true;
    BaseScript* b = brain();
    if (b && b->inCover) {
        phase_ = Phase::CoverWait;
        // With the default of 0.45 the wait is 0.675 s.
        wait_ = coverTransitionTime * 1.5f;
        return;
    }
    BeginVolley();
}

// Any failed condition ends in EndVolley, so the gun pauses before the next try instead of testing
// again every frame.
void GunScript::BeginVolley() {
    BaseScript* b = brain();
    AnimationScript* anim = gameObject()->GetComponent<AnimationScript>();
    if (b && b->engaging && !b->isMeleeing && !b->inParkour) {
        // The grenade does not replace the volley in this method: the code goes on to the bursts
        // whether or not one was thrown.
        if (canDropGrenda && LOSTargetTransform && !(anim && anim->isSprinting)) GrenadeDecision();
        if (soundRadius > 0.0f)
            if (ControllerScript* r = ControllerScript::Current(); r && b->target())
                r->CreateSound(Muzzle(), soundRadius, &b->target()->enemyTeamsIDs);
        if (!anim || anim->currentlyRotating) {
            const float d2 = (AimPoint() - Muzzle()).sqrMagnitude();
            // Out of range, currentRoundsPerVolley keeps the 0 that EndVolley left, and NextBurst
            // ends the volley at once.
            if (d2 >= minimumDistToFireGun && d2 <= maximumDistToFireGun) {
                // Bursts the magazine still holds: a part-full last burst counts.
                const int inMagazine = (currentBulletsUntilReload + shotsPerBurst - 1) / shotsPerBurst;
                // The magazine caps the draw: with 7 rounds left and 3 per burst, (7 + 3 - 1) / 3
                // allows 3 bursts, the last with a single round.
                currentRoundsPerVolley = std::min(random().Range(minBurstsPerVolley, maxBurstsPerVolley), inMagazine);
            }
            NextBurst();
            return;
        }
    }
    EndVolley();
}

void GunScript::NextBurst() {
    BaseScript* b = brain();
    // Tested again before each burst, because the target or the soldier's state may have changed
    // during the wait.
    if (currentRoundsPerVolley <= 0 || !enabled() || (b && b->inParkour) || !targetTransform || !canCurrentlyFire) {
        EndVolley();
        return;
    }
    const Vector3 muzzle = Muzzle();
    const Vector3 aim = AimPoint();
    const Vector3 to = aim - muzzle;
    // The ray stops short of the aim point, so cover close in front of the target does not hold
    // fire: at 20 units with 3 allowed, only the first 17 are tested. Nearer than 3 units the
    // small minimum keeps the length above zero.
    rayDist = std::max(0.00001f, to.magnitude() - distInFrontOfTargetAllowedForCover);
    bool skip = false;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (physics && rayDist != 0.0f && physics->Raycast(muzzle, to.normalized(), rayDist, static_cast<uint32_t>(LOSLayermask))) {
        skip = true;
    } else if (physics && checkForFriendlyFire) {
        // Reached only when the sight line is clear. This ray heads for the target object itself
        // and looks at the first thing hit, so a friend behind something else does not stop the
        // burst.
        RaycastHit hit;
        const Vector3 toTarget = targetTransform->transform().position() - muzzle;
        if (physics->Raycast(muzzle, toTarget.normalized(), hit, to.magnitude(), GameLayers::kProjectileMask) && hit.gameObject() &&
            hit.gameObject()->CompareTag(friendlyTag))
            skip = true;
    }
    if (skip) {
        // The burst is used up without spending rounds, and the next one waits its normal time
        // before checking again.
        EndBurst();
        return;
    }
    // A nearly empty magazine shortens the burst: 1 round left with 3 per burst gives 1 shot.
    shotsLeftInBurst_ = std::min(shotsPerBurst, std::max(currentBulletsUntilReload, 0));
    if (shotsLeftInBurst_ <= 0) {
        EndVolley();
        return;
    }
    phase_ = Phase::Burst;
    wait_ = 0.0f;
    // The burst's first shot leaves at once.
    RunBurst(0.0f);
}

void GunScript::EndVolley() {
    currentRoundsPerVolley = 0;
    isFiring = false;
    isWaiting = true;
    // A reloadTime of zero or less takes this branch after every volley, even with rounds left.
    if (currentBulletsUntilReload < 1 || reloadTime <= 0.0f) {
        isReloading = true;
        if (auto* audio = Scripts::audioManager.get(); audio && !reloadSound.empty())
            audio->PlaySFX3D(reloadSound, gameObject());
        if (AnimationScript* a = gameObject()->GetComponent<AnimationScript>()) a->PlayReload();
        if (SoundScript* s = gameObject()->GetComponent<SoundScript>()) s->PlayReloadAudio();
        phase_ = Phase::Reloading;
        wait_ = reloadTime;
        // With no time to wait, the magazine is refilled on the spot and the Reloading phase is
        // skipped, though the sound and animation have already been started.
        if (reloadTime <= 0.0f) {
            isReloading = false;
            currentBulletsUntilReload = bulletsUntilReload;
            phase_ = Phase::Pausing;
            wait_ = minPauseTime * random().Value();
        }
        return;
    }
    phase_ = Phase::Pausing;
    // The defaults give a pause between 1 and 3 s.
    wait_ = minPauseTime + random().Value() * randomPauseTimeAdd;
}

// Fires all pellets of one shot. It does not touch the magazine, which RunBurst counts, so a
// direct call costs no round.
void GunScript::FireOneShot() {
    BaseScript* b = brain();
    SceneObject* target = targetTransform.get();
    if (!target || (b && b->inParkour)) return;
    SoldierBattleLink* link = SoldierBattleLink::Current();
    const Vector3 muzzle = Muzzle();
    const Vector3 forward = MuzzleForward();
    const Vector3 toTarget = AimPoint() - muzzle;
    // Without a brain or a target the bullets are marked as unable to hurt the hero.
    const bool heroIsEnemy = b && b->target() && ControllerScript::OnTeams(TargetScript::kHeroTeam, b->target()->enemyTeamsIDs);
    for (int pellet = 0; pellet < pelletsPerShot; ++pellet) {
        // The bullet heads for the aim point only if that lies within the half angle of the
        // barrel. With 5 degrees, a target 4 degrees off is aimed at, while at 6 degrees the shot
        // goes straight out of the barrel.
        const Vector3 dir = Vector3::Angle(forward, toTarget) >= maxFiringAngle ? forward : toTarget;
        // Drawn anew for each pellet, so the pellets of one shot spread out.
        const float ax = random().Range(-inaccuracy, inaccuracy);
        const float ay = random().Range(-inaccuracy, inaccuracy);
        const Quaternion rotation = Quaternion::LookRotation(dir) * Quaternion::Euler(ax, ay, 0.0f);
        ControllerScript* registry = ControllerScript::Current();
        // A pooled bullet is tried first; a new one is loaded only when there is no registry or
        // the pool gives none.
        SceneObject* bullet = registry ? registry->TakePooled(bulletObject) : nullptr;
        if (!bullet) bullet = Loader::LoadTemplate(world(), bulletObject);
        // Counts the pellet even if no bullet could be made.
        ++shotsFired_;
        if (!bullet) continue;
        bullet->transform().SetPositionAndRotation(muzzle, rotation);
        if (BulletScript* s = bullet->GetComponent<BulletScript>()) {
            if (registry) s->poolKey = bulletObject;
            // Stamped on this bullet, never on the shared template.
            s->SetBulletId(targetId);
            s->killType = killType;
            // A tag already on the bullet takes precedence over the gun's.
            if (s->friendlyTag.empty()) s->friendlyTag = friendlyTag;
            s->level = link ? link->Level() : 1;
            s->canHurtHero = heroIsEnemy;
            // Comes last, so that id, kill type, level and hero flag are in place before the
            // bullet flies.
            s->Fly(time().deltaTime());
        }
    }
    if (!muzzleFlash.empty()) {
        ControllerScript* registry = ControllerScript::Current();
        SceneObject* flash = registry ? registry->TakePooled(muzzleFlash) : nullptr;
        if (!flash) flash = Loader::LoadTemplate(world(), muzzleFlash, bulletSpawn.get());
        if (flash) {
            // A reused flash may come from another soldier's gun.
            if (SceneObject* m = bulletSpawn.get()) flash->transform().SetParent(&m->transform(), true);
            flash->transform().SetPositionAndRotation(muzzle, Quaternion::LookRotation(forward));
            // The key must be the one passed to TakePooled, or the flash would not be found again.
            // Without a registry there is no pool, so the flash is destroyed after the same delay.
            if (registry) registry->ReturnPooled(muzzleFlash, *flash, flashDestroyTime);
            else world().Destroy(flash, flashDestroyTime);
        }
    }
    if (!bulletSound.empty())
        if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX3D(bulletSound, gameObject());
}

// With a clear line the target's position is recorded and a throw is tried. Once a first position
// is known, a blocked line leaves it to needsLOSForSecondaryFire whether a throw at the hidden
// target may still be tried.
void GunScript::GrenadeDecision() {
    SceneObject* target = targetTransform.get();
    if (!target) return;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    const bool blocked = physics && physics->Linecast(Muzzle(), AimPoint(), static_cast<uint32_t>(LOSLayermask));
    if (blocked && locatedNewGrenadeTargetYet) {
        if (needsLOSForSecondaryFire) return;
        lastPosTargetSeen = target->transform().position();
        if (canFireGrenadeAgain) FireOneGrenade();
        canFireGrenadeAgain = true;
        return;
    }
    lastPosTargetSeen = target->transform().position();
    locatedNewGrenadeTargetYet = true;
    FireOneGrenade();
    canFireGrenadeAgain = true;
}

void GunScript::FireOneGrenade() {
    // The chance is rolled per call: odds of 0.1 let about one try in ten through. The cooldown,
    // the template and the starting delay must allow it as well.
    if (random().Value() >= oddsToSecondaryFire || !canThrowGrenade || secondaryFireObject.empty() || timer >= 0.0f) return;
    const Vector3 to = lastPosTargetSeen - Muzzle();
    if (Vector3::Angle(MuzzleForward(), to) >= maxSecondaryFireAngle) return;
    const float d = to.magnitude();
    // Both limits are exclusive, so with the defaults a target at exactly 10 or 50 units gets no
    // grenade.
    if (d <= minDistForSecondaryFire || d >= maxDistForSecondaryFire) return;
    BaseScript* b = brain();
    if (!b) return;
    canFireGrenadeAgain = false;
    // The cooldown starts only after every check has passed, so a refused try costs nothing.
    canThrowGrenade = false;
    secondaryCooldown_ = minTimeBetweenSecondaryFire;
    // The gun only decides; the brain carries out the throw and gets the soldier's id to go with
    // it.
    b->ThrowGrenade(secondaryFireObject, lastPosTargetSeen, grenadeSpawn.get(), targetId);
}

}  // namespace rv
