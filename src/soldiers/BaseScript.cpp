/*
 * Runs a soldier's brain: it chooses the behaviour in charge, passes that behaviour's destination
 * to the nav agent, and handles melee, sprinting, aiming, dodging, staggering and death around it.
 * Awake gathers the components and Start fills the idle and combat slots; Update does nothing
 * until Start has finished. Each frame FrameStep runs the timers and the current behaviour, and on
 * a slower beat Cycle, or the cheaper PerfCycle, makes the larger decisions. An override behaviour
 * temporarily displaces the slots, and BehaviourEnded hands control back to them.
 */
#include "soldiers/BaseScript.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/World.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/ChargeTarget.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/Cover.h"
#include "soldiers/CoverFinderScript.h"
#include "soldiers/Dodge.h"
#include "soldiers/GunScript.h"
#include "soldiers/HealthScript.h"
#include "soldiers/InvestigateSound.h"
#include "soldiers/MoveToTransform.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/Parkour.h"
#include "soldiers/Patrol.h"
#include "soldiers/RotateToAimGunScript.h"
#include "soldiers/RunAwayFromGrenade.h"
#include "soldiers/Search.h"
#include "soldiers/Skirmish.h"
#include "soldiers/SoldierBattleLink.h"
#include "soldiers/SoundScript.h"
#include "soldiers/SpawnerScript.h"
#include "soldiers/Stagger.h"
#include "soldiers/TargetScript.h"
#include "soldiers/ThrowGrenade.h"
#include "soldiers/Wander.h"

namespace rv {

RV_COMPONENT_KIND(BaseScript);

// The table is indexed by the enum's numeric value, so its order has to follow the enum; a value
// past the end gives "?".
const char* BaseScript::AIBehaviourName(AIBehaviour kind) {
    static const char* const names[] = {"GoToMoveTarget", "Cover",           "Search",   "Dodging", "Patrolling",
                                        "Wander",         "UseDynamicObject", "InvestigateSound", "Custom",
                                        "MoveToTransform", "RunFromGrenade", "Skirmish", "Parkour", "Stagger",
                                        "ThrowGrenade"};
    const auto k = static_cast<size_t>(kind);
    return k < std::size(names) ? names[k] : "?";
}

void BaseScript::DescribeFields(FieldTable& f) {
    f.AddEnum("myAIType", &BaseScript::myAIType, {"Berserker", "Tactical", "Custom", "Skirmish"})
        .AddEnum("myIdleBehaviour", &BaseScript::myIdleBehaviour, {"None", "Search", "Patrol", "Wander", "MoveToTransform", "Custom"})
        .Add("cycleTime", &BaseScript::cycleTime)
        .Add("perfCycleTime", &BaseScript::perfCycleTime)
        .Add("sprintSpeed", &BaseScript::sprintSpeed)
        .Add("runSpeed", &BaseScript::runSpeed)
        .Add("alertSpeed", &BaseScript::alertSpeed)
        .Add("idleSpeed", &BaseScript::idleSpeed)
        .Add("radiusToCallOffSearch", &BaseScript::radiusToCallOffSearch)
        .Add("timeBetweenSafetyChecks", &BaseScript::timeBetweenSafetyChecks)
        .Add("maxTimeInCover", &BaseScript::maxTimeInCover)
        .Add("minTimeInCover", &BaseScript::minTimeInCover)
        .Add("shouldFireFromCover", &BaseScript::shouldFireFromCover)
        .Add("minDistToTargetIfNotInCover", &BaseScript::minDistToTargetIfNotInCover)
        .Add("useAdvancedCover", &BaseScript::useAdvancedCover)
        .Add("dodgingSpeed", &BaseScript::dodgingSpeed)
        .Add("dodgingTime", &BaseScript::dodgingTime)
        .Add("dodgingClearHeight", &BaseScript::dodgingClearHeight)
        .Add("timeBetweenLoSDodges", &BaseScript::timeBetweenLoSDodges)
        .Add("shouldTryAndDodge", &BaseScript::shouldTryAndDodge)
        .Add("minDistToDodge", &BaseScript::minDistToDodge)
        .Add("closeEnoughToPatrolNodeDist", &BaseScript::closeEnoughToPatrolNodeDist)
        .Add("patrolNodes", &BaseScript::patrolNodes)
        .Add("wanderDiameter", &BaseScript::wanderDiameter)
        .Add("distToChooseNewWanderPoint", &BaseScript::distToChooseNewWanderPoint)
        .Add("keyTransform", &BaseScript::keyTransform)
        .Add("canMelee", &BaseScript::canMelee)
        .Add("meleeDamage", &BaseScript::meleeDamage)
        .Add("timeBetweenMelees", &BaseScript::timeBetweenMelees)
        .Add("meleeRange", &BaseScript::meleeRange)
        .Add("timeUntilMeleeDamageIsDealt", &BaseScript::timeUntilMeleeDamageIsDealt)
        .Add("canSprint", &BaseScript::canSprint)
        .Add("distFromTargetToSprint", &BaseScript::distFromTargetToSprint)
        .Add("minSkirmishDistFromTarget", &BaseScript::minSkirmishDistFromTarget)
        .Add("maxSkirmishDistFromTarget", &BaseScript::maxSkirmishDistFromTarget)
        .Add("canCrossBehindTarget", &BaseScript::canCrossBehindTarget)
        .Add("maxTimeToWaitAtEachSkirmishPoint", &BaseScript::maxTimeToWaitAtEachSkirmishPoint)
        .Add("teamState", &BaseScript::teamState)
        .Add("hpState", &BaseScript::hpState)
        .Add("sliderHp", &BaseScript::sliderHp)
        .Add("distToRunFromGrenades", &BaseScript::distToRunFromGrenades)
        .Add("shouldRunFromGrenades", &BaseScript::shouldRunFromGrenades)
        .Add("timeUntilBodyIsDestroyedAfterDeath", &BaseScript::timeUntilBodyIsDestroyedAfterDeath)
        .Add("canParkour", &BaseScript::canParkour)
        .Add("staggerSpeed", &BaseScript::staggerSpeed)
        .Add("staggerTime", &BaseScript::staggerTime)
        .Add("minDistRequiredToStagger", &BaseScript::minDistRequiredToStagger)
        .Add("grenadeDelay", &BaseScript::grenadeDelay)
        .Add("remainingAnimDelay", &BaseScript::remainingAnimDelay)
        .Add("canUseDynamicObject", &BaseScript::canUseDynamicObject);
}

void BaseScript::Awake() {
    SceneObject* o = gameObject();
    dodgeClearHeightCheckPos = {0.0f, dodgingClearHeight, 0.0f};
    timeUntilNextDodge = random().Value() * timeBetweenLoSDodges;
    // Both distances are squared once here, because Cycle and DealDamage compare them with squared
    // lengths: a range of 2 is held as 4. Code that sets either field after Awake has to store the
    // square.
    distFromTargetToSprint *= distFromTargetToSprint;
    meleeRange *= meleeRange;
    // The interface is added when the template lacks one, and it is initialised before its agent
    // is asked for below.
    NavmeshInterface* nav = o->GetComponent<NavmeshInterface>();
    if (!nav) nav = o->AddComponent<NavmeshInterface>();
    nav->Initialize();
    navI_ = Ref<NavmeshInterface>(nav);
    // Links are crossed by the parkour move, under the brain's control.
    if (canParkour && nav->agent()) nav->agent()->autoTraverseOffMeshLink = false;
    if (idleSpeed > runSpeed) idleSpeed = runSpeed;
    healthScript_ = Ref<HealthScript>(o->GetComponent<HealthScript>());
    gunScript_ = Ref<GunScript>(o->GetComponent<GunScript>());
    targetScript_ = Ref<TargetScript>(o->GetComponent<TargetScript>());
    soundScript_ = Ref<SoundScript>(o->GetComponent<SoundScript>());
    aimScript_ = Ref<RotateToAimGunScript>(o->GetComponent<RotateToAimGunScript>());
    animationScript_ = Ref<AnimationScript>(o->GetComponent<AnimationScript>());
    coverFinderScript_ = Ref<CoverFinderScript>(o->GetComponent<CoverFinderScript>());
    if (RotateToAimGunScript* a = aimScript_.get()) a->Deactivate();
    if (TargetScript* t = targetScript_.get()) t->myAIBaseScript = Ref<BaseScript>(this);
}

void BaseScript::Start() {
    ControllerScript* registry = ControllerScript::Current();
    if (!registry) {
        Log::Error("BaseScript", Str(gameObject()->name(), " needs a soldier registry (ControllerScript) in the scene: its brain is off."));
        // started_ also stays false on this path, so Update would return at once even if the
        // component were enabled again.
        SetEnabled(false);
        return;
    }
    layerMask_ = registry->sightMask();
    // The gun stamps this soldier's own id on its bullets, so its kills are never the hero's.
    if (GunScript* g = gunScript_.get(); g && targetScript_) g->targetId = targetScript_->GetUniqueID();
    // Behaviours placed on the template take their slots first.
    for (CustomAIBehaviour* b : gameObject()->GetComponents<CustomAIBehaviour>()) {
        if (b->behaveLevel == CustomAIBehaviour::BehaviourLevel::None) continue;
        if (!b->initiated()) b->Initiate();
        // The first behaviour found for a level keeps the slot; later ones of the same level are
        // initiated but not put in it.
        if (b->behaveLevel == CustomAIBehaviour::BehaviourLevel::Idle && !idleBehaviour) idleBehaviour = Ref<CustomAIBehaviour>(b);
        if (b->behaveLevel == CustomAIBehaviour::BehaviourLevel::Combat && !combatBehaviour) combatBehaviour = Ref<CustomAIBehaviour>(b);
    }
    // The type's default is used only when no component claimed the slot. Custom leaves it empty,
    // and SetBehaviour then falls back to the idle behaviour even while engaging.
    if (!combatBehaviour) {
        switch (myAIType) {
            case AIType::Berserker: combatBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::GoToMoveTarget)); break;
            case AIType::Tactical: combatBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::Cover)); break;
            case AIType::Skirmish: combatBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::Skirmish)); break;
            case AIType::Custom: break;
        }
    }
    if (!idleBehaviour && canOverrideBehaviour) {
        switch (myIdleBehaviour) {
            case IdleBehaviour::Search: idleBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::Search)); break;
            case IdleBehaviour::Patrol: idleBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::Patrolling)); break;
            case IdleBehaviour::Wander: idleBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::Wander)); break;
            case IdleBehaviour::MoveToTransform:
                idleBehaviour = Ref<CustomAIBehaviour>(GetNewBehaviour(AIBehaviour::MoveToTransform));
                break;
            case IdleBehaviour::None:
            case IdleBehaviour::Custom: break;
        }
    }
    // Spread the brains over the frames of one cycle.
    cycleTimer_ = random().Value() * cycleTime;
    started_ = true;
}

// Builds a fresh behaviour through AddBehaviour. A kind without a class logs a warning and gives
// null, which SetOverrideBehaviour ignores, so the current behaviour carries on.
CustomAIBehaviour* BaseScript::GetNewBehaviour(AIBehaviour kind) {
    switch (kind) {
        case AIBehaviour::GoToMoveTarget: return AddBehaviour<ChargeTarget>();
        case AIBehaviour::Cover: return AddBehaviour<Cover>();
        case AIBehaviour::Search: return AddBehaviour<Search>();
        case AIBehaviour::Dodging: return AddBehaviour<Dodge>();
        case AIBehaviour::Patrolling: return AddBehaviour<Patrol>();
        case AIBehaviour::Wander: return AddBehaviour<Wander>();
        case AIBehaviour::InvestigateSound: return AddBehaviour<InvestigateSound>();
        case AIBehaviour::MoveToTransform: return AddBehaviour<MoveToTransform>();
        case AIBehaviour::RunFromGrenade: return AddBehaviour<RunAwayFromGrenade>();
        case AIBehaviour::Skirmish: return AddBehaviour<Skirmish>();
        case AIBehaviour::Parkour: return AddBehaviour<Parkour>();
        case AIBehaviour::Stagger: return AddBehaviour<Stagger>();
        // The name is fully qualified because inside this class ThrowGrenade means the method.
        case AIBehaviour::ThrowGrenade: return AddBehaviour<::rv::ThrowGrenade>();
        case AIBehaviour::UseDynamicObject:
        case AIBehaviour::Custom: break;
    }
    Log::Warning("BaseScript", Str("No behaviour of kind ", AIBehaviourName(kind), " to give ", gameObject()->name()));
    return nullptr;
}

void BaseScript::Update() {
    if (dead_ || !started_) return;
    SoldierBattleLink* link = SoldierBattleLink::Current();
    if (!link || !link->IsInGame()) return;
    const float dt = time().deltaTime();
    FrameStep(dt);
    // A behaviour or a dealt hit may have led to KillAI during the frame step, and a dead brain
    // must not start a cycle.
    if (dead_) return;
    cycleTimer_ -= dt;
    if (cycleTimer_ > 0.0f) return;
    ControllerScript* registry = ControllerScript::Current();
    if (registry && registry->lowCost()) {
        // Adding to the timer, not assigning, keeps the overshoot, so the average beat stays right
        // although frames do not line up with it.
        cycleTimer_ += perfCycleTime;
        PerfCycle();
    } else {
        cycleTimer_ += cycleTime;
        Cycle();
    }
    // After a long frame the debt is dropped. With a cycleTime of 0.2 and a timer at -0.5, the sum
    // is -0.3 and becomes 0, so the brain does not run on several frames in a row to catch up.
    if (cycleTimer_ < 0.0f) cycleTimer_ = 0.0f;
}

// Without a target this gives the soldier's own position, which makes the distance to it zero.
// Callers therefore test targetTransform first, or a missing target would look within melee range.
Vector3 BaseScript::TargetPosition() const {
    SceneObject* t = targetTransform.get();
    return t ? t->transform().position() : transform().position();
}

void BaseScript::FrameStep(float dt) {
    if (meleeCooldown_ > 0.0f) meleeCooldown_ -= dt;
    // A negative timer means no hit is pending. The hit is dealt once, in the frame where the
    // timer crosses below zero, and the range passed on is already squared.
    if (meleeHitTimer_ >= 0.0f) {
        meleeHitTimer_ -= dt;
        if (meleeHitTimer_ < 0.0f) DealDamage(meleeDamage, meleeRange, transform().position());
    }
    if (hearTimer_ >= 0.0f) {
        hearTimer_ -= dt;
        // The conditions are tested when the delay runs out, not when the noise was heard. If a
        // blocking override is running or the soldier is engaging by then, the noise is dropped
        // and not kept for later.
        if (hearTimer_ < 0.0f && canOverrideBehaviour && !engaging) {
            lastHeardNoisePos = pendingNoise_;
            SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::InvestigateSound), false);
        }
    }
    if (CustomAIBehaviour* b = currentBehaviour.get()) {
        b->EachFrame();
    } else {
        // With nothing in charge there is no override left to protect, so the lock is opened
        // before a slot is chosen. An idle soldier with empty slots passes here every frame.
        canOverrideBehaviour = true;
        SetBehaviour();
    }
    if (dead_) return;
    NavmeshInterface* nav = navI_.get();
    const bool onLink = nav && nav->OnLink();
    // inParkour goes up before the override is set, so the next frames on the same link do not add
    // a second move. The override is taken even if another one is blocking, since the agent does
    // not cross links by itself.
    if (onLink && !inParkour && canParkour) {
        inParkour = true;
        SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Parkour), true);
    }
    ControllerScript* registry = ControllerScript::Current();
    const bool lowCost = registry && registry->lowCost();
    // The wait for the next dodge runs down only while all of these hold, so time spent in cover,
    // on a link or in another move does not count towards it.
    if (!inCover && !lowCost && !inParkour && !isDodging && !isMeleeing && !isStaggered && !onLink && targetTransform &&
        shouldTryAndDodge && engaging) {
        timeUntilNextDodge -= dt;
        if (timeUntilNextDodge < 0.0f) {
            CheckToSeeIfWeShouldDodge();
            // The wait restarts even when the check refused the dodge, which keeps the
            // line-of-sight cast from being repeated every frame.
            ResetDodgeWait();
        }
    }
}

void BaseScript::Cycle() {
    CustomAIBehaviour* b = currentBehaviour.get();
    if (b) b->AICycle();
    if (dead_) return;
    // AICycle may have ended or replaced the behaviour, so the pointer is read again before its
    // targetVector is used.
    b = currentBehaviour.get();
    const Vector3 me = transform().position();
    // With no behaviour the last destination stands in, so nothing new is sent to the agent below.
    const Vector3 tv = b ? b->targetVector : vectorLast;
    if (!isDodging) {
        // Melee comes before sprinting. It needs a target, an expired cooldown and a squared
        // distance under the squared range: with a range of 2, a target 1.5 away gives 2.25 < 4
        // and is attacked.
        if (targetTransform && canMelee && !isMeleeing && meleeCooldown_ <= 0.0f &&
            (TargetPosition() - me).sqrMagnitude() < meleeRange) {
            StopSprinting();
            SetProperSpeed();
            StartMelee();
        } else if (!isMeleeing && b && (tv - me).sqrMagnitude() > distFromTargetToSprint && canSprint && engaging && !isSprinting) {
            isSprinting = true;
            if (AnimationScript* a = animationScript_.get()) a->StartSprinting();
            SetSpeed(sprintSpeed);
            SetAiming(false);
        }
    }
    // The destination is sent only when it changed, which spares the agent a new path request on
    // each cycle.
    if (b && !(tv == vectorLast)) {
        if (NavmeshInterface* nav = navI_.get()) nav->SetDestination(tv);
        vectorLast = tv;
    }
    RefreshBar();
    if (!targetTransform && !engaging) {
        StopSprinting();
    } else if (b && (tv - me).sqrMagnitude() < distFromTargetToSprint && engaging && !isDodging) {
        StopSprinting();
        SetProperSpeed();
        if (!usingDynamicObject && !isMeleeing && !inParkour) SetAiming(true);
    }
}

// The low-cost form leaves out melee and sprint decisions. It works out aiming afresh each time
// from one expression, so an excluded move lowers the gun without a separate step.
void BaseScript::PerfCycle() {
    CustomAIBehaviour* b = currentBehaviour.get();
    if (b) b->AICycle();
    if (dead_) return;
    b = currentBehaviour.get();
    SetAiming(engaging && targetTransform && !usingDynamicObject && !isMeleeing && !inParkour && !isDodging);
    if (b && !(b->targetVector == vectorLast)) {
        if (NavmeshInterface* nav = navI_.get()) nav->SetDestination(b->targetVector);
        vectorLast = b->targetVector;
    }
    RefreshBar();
}

// --- behaviours ----------------------------------------------------------------------------------------

void BaseScript::SetBehaviour() {
    // Ends what is running and picks again: the tactical slot wins, then combat while engaging,
    // then idle. An override is killed, while a slot behaviour is merely told it is ending,
    // because its slot still refers to it and may bring it back.
    SetProperSpeed();
    if (CustomAIBehaviour* old = currentBehaviour.get()) {
        // The slot is emptied before the old behaviour is ended. If that behaviour then reports
        // through BehaviourEnded, it is no longer current and cannot start another choice inside
        // this one.
        currentBehaviour.reset();
        if (usingOverrideBehaviour) {
            usingOverrideBehaviour = false;
            old->KillBehaviour();
        } else {
            old->OnEndBehaviour();
        }
    }
    usingOverrideBehaviour = false;
    if (tacticalBehaviour) currentBehaviour = tacticalBehaviour;
    else if (engaging && combatBehaviour) currentBehaviour = combatBehaviour;
    else currentBehaviour = idleBehaviour;
}

// Filling the idle or combat slot does not switch anything by itself; the new behaviour takes over
// at the next SetBehaviour. The tactical setter below switches at once, even over a running
// override.
void BaseScript::SetIdleBehaviour(CustomAIBehaviour* b) { idleBehaviour = Ref<CustomAIBehaviour>(b); }
void BaseScript::SetCombatBehaviour(CustomAIBehaviour* b) { combatBehaviour = Ref<CustomAIBehaviour>(b); }

void BaseScript::SetTacticalBehaviour(CustomAIBehaviour* b) {
    tacticalBehaviour = Ref<CustomAIBehaviour>(b);
    SetBehaviour();
}

// Puts a behaviour in charge outside the slots. With blocking set, callers that test
// canOverrideBehaviour are held off until it ends. This method does not test the flag itself, so
// parkour and stagger, which skip that test, can replace a blocking override.
void BaseScript::SetOverrideBehaviour(CustomAIBehaviour* b, bool blocking) {
    if (!b || dead_) return;
    CustomAIBehaviour* old = currentBehaviour.get();
    const bool oldWasOverride = usingOverrideBehaviour;
    // The new behaviour is installed before the old one is ended, so a report from the old one
    // through BehaviourEnded does not count as the end of the current behaviour.
    currentBehaviour = Ref<CustomAIBehaviour>(b);
    usingOverrideBehaviour = true;
    canOverrideBehaviour = !blocking;
    if (old && old != b) {
        if (oldWasOverride) old->KillBehaviour();
        else old->OnEndBehaviour();
    }
}

void BaseScript::KillOverrideBehaviour() {
    if (!usingOverrideBehaviour) return;
    if (CustomAIBehaviour* b = currentBehaviour.get()) b->KillBehaviour();
}

void BaseScript::BehaviourEnded(CustomAIBehaviour& b) {
    // This is noted before the loop clears the slots, since afterwards the comparison could not
    // succeed. One behaviour may sit in several slots, for example current and idle, and leaves
    // them together.
    const bool wasCurrent = currentBehaviour.get() == &b;
    for (Ref<CustomAIBehaviour>* slot : {&currentBehaviour, &idleBehaviour, &combatBehaviour, &tacticalBehaviour})
        if (slot->get() == &b) slot->reset();
    // A behaviour that was not in charge just vanishes from its slots; the running one is not
    // disturbed.
    if (!wasCurrent) return;
    if (usingOverrideBehaviour) {
        usingOverrideBehaviour = false;
        canOverrideBehaviour = true;
    }
    if (!dead_) SetBehaviour();
}

// --- engagement ----------------------------------------------------------------------------------------

void BaseScript::StartEngage() {
    if (dead_) return;
    if (AnimationScript* a = animationScript_.get()) a->StartEngage();
    if (SoundScript* s = soundScript_.get()) s->PlaySpottedAudio();
    // engaging must be set before SetBehaviour and SetProperSpeed, which read it to choose the
    // combat slot and the run speed. While a blocking override runs, the switch waits until that
    // override ends.
    engaging = true;
    if (canOverrideBehaviour) SetBehaviour();
    SetProperSpeed();
    if (!usingDynamicObject && !isMeleeing) SetAiming(true);
}

void BaseScript::EndEngage() {
    SetAiming(false);
    engaging = false;
    if (canOverrideBehaviour && !dead_) SetBehaviour();
    if (GunScript* g = gunScript_.get()) g->EndEngage();
}

void BaseScript::SetMyTarget(SceneObject* enemy, SceneObject* losTarget) {
    targetTransform = Ref<SceneObject>(enemy);
    // The line-of-sight target defaults to the enemy itself, so the aim script and the gun get a
    // point to work with when no separate one is given.
    losTargetTransform = Ref<SceneObject>(losTarget ? losTarget : enemy);
    if (RotateToAimGunScript* a = aimScript_.get()) a->targetTransform = losTargetTransform;
    if (GunScript* g = gunScript_.get()) g->AssignTarget(enemy, losTarget ? losTarget : enemy);
}

// Forgets the target and stops the gun but leaves engaging as it is; going back to idle is the
// work of EndEngage.
void BaseScript::RemoveMyTarget() {
    targetTransform.reset();
    losTargetTransform.reset();
    if (RotateToAimGunScript* a = aimScript_.get()) a->targetTransform.reset();
    if (GunScript* g = gunScript_.get()) g->EndEngage();
}

bool BaseScript::HaveCover() const { return inCover || static_cast<bool>(currentCoverNodeScript); }

Vector3 BaseScript::GetEyePos() const {
    if (TargetScript* t = targetScript_.get()) return t->EyePosition();
    return transform().position();
}

const std::vector<int>& BaseScript::GetEnemyTeamIDs() const {
    static const std::vector<int> none;
    TargetScript* t = targetScript_.get();
    return t ? t->enemyTeamsIDs : none;
}

NavAgent* BaseScript::GetAgent() const { return navI_ ? navI_->agent() : nullptr; }

// --- speed ---------------------------------------------------------------------------------------------

void BaseScript::SetProperSpeed() {
    // A melee attack holds the soldier still until the animation ends.
    if (isMeleeing) SetSpeed(0.0f);
    else SetSpeed(engaging ? runSpeed : idleSpeed);
}

void BaseScript::SetAlertSpeed() { SetSpeed(alertSpeed); }
void BaseScript::SetSprintSpeed() { SetSpeed(sprintSpeed); }

void BaseScript::SetSpeed(float speed) {
    if (NavmeshInterface* nav = navI_.get()) nav->SetSpeed(speed);
}

void BaseScript::StopSprinting() {
    if (!isSprinting) return;
    isSprinting = false;
    if (AnimationScript* a = animationScript_.get()) a->StopSprinting();
    SetProperSpeed();
}

void BaseScript::SetAiming(bool on) {
    RotateToAimGunScript* a = aimScript_.get();
    if (!a) return;
    // Activate is called only on a change, while Deactivate goes through each time, so turning
    // aiming off does not depend on isEnabled.
    if (on && !a->isEnabled) a->Activate();
    else if (!on) a->Deactivate();
}

// --- actions -------------------------------------------------------------------------------------------

void BaseScript::ResetDodgeWait() { timeUntilNextDodge = random().Value() * timeBetweenLoSDodges; }

void BaseScript::CheckToSeeIfWeShouldDodge() {
    if (!shouldTryAndDodge || !targetTransform || inCover || isDodging || isSprinting || isStaggered || dead_) return;
    const Vector3 me = transform().position();
    const Vector3 target = TargetPosition();
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    // Both ends of the sight line are raised by dodgingClearHeight, so obstacles lower than that
    // do not count. Anything in the sight mask between the two points means the target has no
    // clear line, and no dodge is made.
    const Vector3 up = dodgeClearHeightCheckPos;
    if (physics && physics->Linecast(me + up, target + up, layerMask_)) return;
    // minDistToDodge is not squared in Awake, so it is squared here: at 4, a target must be more
    // than 16 away in squared distance.
    if ((target - me).sqrMagnitude() <= minDistToDodge * minDistToDodge) return;
    if (GunScript* g = gunScript_.get(); g && g->IsFiring()) return;
    if (!canOverrideBehaviour) return;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Dodging), true);
    ResetDodgeWait();
}

// Refused during any other move, on a link and in advanced cover, where a push would break the
// running motion. The flag is raised first and blocks a second stagger, a dodge or a grenade
// throw.
void BaseScript::StaggerAgent() {
    NavmeshInterface* nav = navI_.get();
    if (dead_ || isDodging || isMeleeing || inParkour || isStaggered || (nav && nav->OnLink()) || (useAdvancedCover && inCover)) return;
    isStaggered = true;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Stagger), false);
    ResetDodgeWait();
}

void BaseScript::WarnOfGrenade(SceneObject& grenade, float distance) {
    if (dead_ || !canOverrideBehaviour || !shouldRunFromGrenades) return;
    transformToRunFrom = Ref<SceneObject>(&grenade);
    // The warning's distance replaces the configured one, and it stays in place after this
    // grenade.
    distToRunFromGrenades = distance;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::RunFromGrenade), true);
}

void BaseScript::HearSound(const Vector3& position) {
    if (dead_) return;
    // A newer noise replaces the waiting one and restarts the 0.1 s delay, so out of a quick burst
    // just the last position is investigated.
    pendingNoise_ = position;
    hearTimer_ = 0.1f;
}

void BaseScript::ThrowGrenade(const std::string& grenadeTemplate, const Vector3& targetPosition, SceneObject* spawn, int throwerId) {
    NavmeshInterface* nav = navI_.get();
    if (dead_ || !canOverrideBehaviour || isDodging || isMeleeing || inParkour || isStaggered || (nav && nav->OnLink()) ||
        (useAdvancedCover && inCover))
        return;
    // The throw borrows the stagger flag as its busy mark, which keeps dodges, staggers and a
    // second throw out. The grenade data is stored before the behaviour is created, ready for it
    // to read.
    isStaggered = true;
    grenadePrefab = grenadeTemplate;
    grenadeTargetPos = targetPosition;
    grenadeSpawn = Ref<SceneObject>(spawn);
    grenadeThrowerId = throwerId;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::ThrowGrenade), false);
    ResetDodgeWait();
}

// Starts the swing and loads two clocks: the cooldown until the next attack and the delay until
// the hit. The AnimationScript times the end and calls StopMelee, so the hit delay must be shorter
// than its meleeLength; with 0.9 s there, a delay of 1.0 s would be cancelled before it lands.
void BaseScript::StartMelee() {
    isMeleeing = true;
    meleeCooldown_ = timeBetweenMelees;
    SetAiming(false);
    SetSpeed(0.0f);
    if (AnimationScript* a = animationScript_.get()) a->PlayMelee();
    meleeHitTimer_ = timeUntilMeleeDamageIsDealt;
}

void BaseScript::DealDamage(float damage, float rangeSqr, const Vector3& position) {
    SceneObject* target = targetTransform.get();
    // The distance is measured again at the moment of the hit, so a target that stepped back
    // during the swing takes no damage. The attack sound plays either way.
    if (target && (target->transform().position() - position).sqrMagnitude() < rangeSqr) {
        TargetScript* t = target->GetComponent<TargetScript>();
        // The target object may be a child of the body that carries the TargetScript, so the
        // parents are searched as well.
        if (!t) t = target->GetComponentInParent<TargetScript>();
        if (t) t->ApplyDamage(damage, targetScript_ ? targetScript_->GetUniqueID() : -1);
    }
    const std::string& name = gameObject()->name();
    const std::string sound = name.find("Solo Zombie6") != std::string::npos || name.find("Solo Zombie7") != std::string::npos
                                  ? std::string("Interface/ZombieAttack4")
                                  : Str("Interface/ZombieAttack", random().Range(1, 4));
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX3D(sound, gameObject());
}

void BaseScript::StopMelee() {
    // The flag is cleared before SetProperSpeed, which would otherwise keep the speed at zero. The
    // timer goes negative to cancel a hit that has not landed.
    isMeleeing = false;
    meleeHitTimer_ = -1.0f;
    SetProperSpeed();
    if (engaging) SetAiming(true);
}

void BaseScript::SetWaveSpawner(SpawnerScript* spawner) {
    spawnerScript = Ref<SpawnerScript>(spawner);
    spawnerScriptExists = spawner != nullptr;
}

// Gives the filled share of the bar between 0 and 1. With health 50, maximum 100 and 25 extra the
// result is 50 / 125 = 0.4; a whole of zero or less gives an empty bar instead of a division by
// zero.
float BaseScript::BarFill(float health, float maxHealth, float extra) {
    const float whole = maxHealth + extra;
    const float f = whole > 0.0f ? health / whole : 0.0f;
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

void BaseScript::RefreshBar() {
    SceneObject* marker = teamState.get();
    SceneObject* bar = hpState.get();
    SceneObject* fill = sliderHp.get();
    SoldierBattleLink* link = SoldierBattleLink::Current();
    if (!marker || !bar || !fill || !link) return;
    HealthScript* h = healthScript_.get();
    if (!h || h->dead()) {
        marker->SetActive(false);
        return;
    }
    // Looking the camera up walks every camera; once a second is enough while there is none.
    if (!barCamera_ && time().time() >= nextCameraLook_) {
        nextCameraLook_ = time().time() + 1.0;
        if (Camera* camera = Camera::main(world())) barCamera_ = Ref<SceneObject>(camera->gameObject());
    }
    if (SceneObject* camera = barCamera_.get()) {
        // The camera's rotation is copied, not aimed at its position, so the bars stay parallel to
        // the screen wherever the soldier stands.
        const Quaternion facing = camera->transform().rotation();
        marker->transform().SetRotation(facing);
        bar->transform().SetRotation(facing);
    }
    Vector3 scale = fill->transform().localScale();
    scale.x = BarFill(h->health, h->maxHealth, link->EnemyHealthAdd());
    fill->transform().SetLocalScale(scale);
}

void BaseScript::KillAI() {
    if (dead_) return;
    // Set before anything is ended: a behaviour that reports back through BehaviourEnded then
    // finds the brain dead and no new one is chosen, and a second KillAI returns at once.
    dead_ = true;
    if (CustomAIBehaviour* b = currentBehaviour.get(); b && usingOverrideBehaviour) b->KillBehaviour();
    if (CustomAIBehaviour* b = combatBehaviour.get()) b->OnEndBehaviour();
    if (CustomAIBehaviour* b = idleBehaviour.get()) b->OnEndBehaviour();
    currentBehaviour.reset();
    RefreshBar();
    // The message goes out before the brain is destroyed and the agent switched off, so receivers
    // on this object still find both in place.
    gameObject()->SendMessage("OnAIDeath");
    if (SpawnerScript* spawner = spawnerScript.get()) spawner->AgentDied();
    if (TargetScript* t = targetScript_.get()) t->Unregister();
    SetAiming(false);
    if (NavmeshInterface* nav = navI_.get()) nav->SetAgentEnabled(false);
    // The body stays for the set time, while the brain component is destroyed without that delay.
    world().Destroy(gameObject(), timeUntilBodyIsDestroyedAfterDeath);
    world().Destroy(this);
}

}  // namespace rv
