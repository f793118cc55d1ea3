/*
 * Keeps a soldier's knowledge of his enemies and lists each target with the controller so that
 * others can find it. Update runs two timers: one starts a round of looking, spread over frames,
 * and the other chooses again among the noticed targets. Sight leads from LookAt to NoticeATarget,
 * which chooses a target and starts the fight; sounds enter through HearSound. When the last
 * noticed target is forgotten, the fight ends. The noticed targets, their ids and last known
 * positions lie in three lists that share one index.
 */
#include "soldiers/TargetScript.h"

#include "characters/Ravozi.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/core/Random.h"
#include "soldiers/BaseScript.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/HealthScript.h"
#include "soldiers/SoldierBattleLink.h"

namespace rv {

RV_COMPONENT_KIND(TargetScript);

void TargetScript::DescribeFields(FieldTable& f) {
    f.Add("targetObjectTransform", &TargetScript::targetObjectTransform)
        .Add("myLOSTarget", &TargetScript::myLOSTarget)
        .Add("eyeTransform", &TargetScript::eyeTransform)
        .Add("healthScriptHolder", &TargetScript::healthScriptHolder)
        .Add("targetPriority", &TargetScript::targetPriority)
        .Add("myTeamID", &TargetScript::myTeamID)
        .Add("alliedTeamsIDs", &TargetScript::alliedTeamsIDs)
        .Add("enemyTeamsIDs", &TargetScript::enemyTeamsIDs)
        .Add("timeBeforeTargetExpiration", &TargetScript::timeBeforeTargetExpiration)
        .Add("timeBetweenTargetChecksIfEngaging", &TargetScript::timeBetweenTargetChecksIfEngaging)
        .Add("timeBetweenTargetChecksIfNotEngaging", &TargetScript::timeBetweenTargetChecksIfNotEngaging)
        .Add("timeBetweenLOSChecks", &TargetScript::timeBetweenLOSChecks)
        .Add("shoutDist", &TargetScript::shoutDist)
        .Add("timeBetweenReactingToSounds", &TargetScript::timeBetweenReactingToSounds)
        .Add("shouldReactToNewSound", &TargetScript::shouldReactToNewSound)
        .Add("maxLineOfSightChecksPerFrame", &TargetScript::maxLineOfSightChecksPerFrame)
        .Add("myFieldOfView", &TargetScript::myFieldOfView)
        .Add("maxDistToNoticeTarget", &TargetScript::maxDistToNoticeTarget)
        .Add("distToLoseAwareness", &TargetScript::distToLoseAwareness);
}

// A second call returns the target already there.
TargetScript* TargetScript::AddToHero(SceneObject& hero) {
    if (TargetScript* existing = hero.GetComponent<TargetScript>()) return existing;
    World& w = hero.world();
    // Awake registers under myTeamID and fills in an empty myLOSTarget, so the lifecycle is held
    // until the team and the aim point are set.
    w.SuspendLifecycle();
    SceneObject* chest = w.CreateObject("SoldierAimPoint", &hero);
    chest->transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    auto* t = hero.AddComponent<TargetScript>();
    t->myTeamID = kHeroTeam;
    t->alliedTeamsIDs = {kHeroTeam};
    t->enemyTeamsIDs = {1};
    t->myLOSTarget = Ref<SceneObject>(chest);
    w.ResumeLifecycle(&hero);
    return t;
}

Vector3 TargetScript::AimPointOf(SceneObject& object) {
    if (TargetScript* t = object.GetComponent<TargetScript>()) return t->AimPosition();
    return object.transform().position();
}

void TargetScript::Awake() {
    // This default comes first because the aim point and the eye fall back on it.
    if (!targetObjectTransform) targetObjectTransform = Ref<SceneObject>(gameObject());
    if (!myLOSTarget) myLOSTarget = targetObjectTransform;
    if (!eyeTransform) eyeTransform = targetObjectTransform;
    if (!healthScriptHolder) healthScriptHolder = Ref<SceneObject>(gameObject());
    // LookAt compares squared distances, so 100 becomes 10000 here. Running this twice would
    // square it again.
    maxDistToNoticeTarget *= maxDistToNoticeTarget;
    // Stays empty on an object without a BaseScript; Update then returns at once, so such an
    // object can be noticed but does not look for enemies itself.
    myAIBaseScript = Ref<BaseScript>(gameObject()->GetComponent<BaseScript>());
    registry_ = Ref<ControllerScript>(ControllerScript::Current());
    if (ControllerScript* r = registry_.get()) {
        myUniqueID = r->AddTarget(myTeamID, *this);
        registered_ = true;
    }
    // Spread the soldiers' looking and choosing over frames.
    losTimer_ = random().Value();
    targetCheckTimer_ = random().Value();
}

// Unregister leaves myUniqueID as it was, so a target that once got a nonzero id does not join
// again here.
void TargetScript::Start() {
    // A target made before its scene's registry registers once the registry is there.
    if (!registered_ && !myUniqueID) {
        registry_ = Ref<ControllerScript>(ControllerScript::Current());
        if (ControllerScript* r = registry_.get()) {
            myUniqueID = r->AddTarget(myTeamID, *this);
            registered_ = true;
        }
    }
}

void TargetScript::OnDestroy() { Unregister(); }

void TargetScript::Unregister() {
    if (!registered_) return;
    // Cleared first, so a call at death and another from OnDestroy remove the target only once.
    registered_ = false;
    if (ControllerScript* r = registry_.get()) r->RemoveTargetFromTargetList(myUniqueID);
}

SceneObject* TargetScript::TargetObject() const {
    SceneObject* o = targetObjectTransform.get();
    return o ? o : gameObject();
}

Vector3 TargetScript::Position() const { return TargetObject()->transform().position(); }

Vector3 TargetScript::EyePosition() const {
    SceneObject* o = eyeTransform.get();
    return (o ? o : TargetObject())->transform().position();
}

Vector3 TargetScript::AimPosition() const {
    SceneObject* o = myLOSTarget.get();
    return (o ? o : TargetObject())->transform().position();
}

void TargetScript::Update() {
    BaseScript* brain = myAIBaseScript.get();
    if (!brain || brain->dead() || !registered_) return;
    SoldierBattleLink* link = SoldierBattleLink::Current();
    if (!link || !link->IsInGame()) return;
    const float dt = time().deltaTime();
    if (soundCooldown_ > 0.0f) soundCooldown_ -= dt;
    losTimer_ -= dt;
    if (losTimer_ <= 0.0f) {
        // Adding the interval instead of setting it keeps the overrun: with 0.5, a timer at -0.02
        // goes to 0.48.
        losTimer_ += timeBetweenLOSChecks;
        // The look round spreads its casts over frames, a few each.
        lookPassRunning_ = true;
        lookCursor_ = 0;
        CheckIfWeStillHaveAwareness();
    }
    if (lookPassRunning_) StepLookAround();
    targetCheckTimer_ -= dt;
    if (targetCheckTimer_ <= 0.0f) {
        targetCheckTimer_ += brain->engaging ? timeBetweenTargetChecksIfEngaging : timeBetweenTargetChecksIfNotEngaging;
        ChooseTarget();
    }
}

// Without a physics world every line counts as clear.
bool TargetScript::ClearLine(const Vector3& from, const Vector3& to) const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    const uint32_t mask = registry_ ? registry_->sightMask() : ControllerScript::kSightMask;
    return !physics || !physics->Linecast(from, to, mask);
}

// A target already known by its id is left alone, which keeps the three lists free of duplicates.
void TargetScript::NoticeATarget(TargetScript& target) {
    const int id = target.GetUniqueID();
    for (int known : targetIDs)
        if (known == id) return;
    // Storing the present position means the new entry has moved no distance yet, so the awareness
    // check inside ChooseTarget does not forget it even if it is hidden.
    lastKnownTargetPositions.push_back(target.Position());
    listOfCurrentlyNoticedTargets.push_back(Ref<TargetScript>(&target));
    targetIDs.push_back(id);
    // Choosing comes before StartEngage, so the brain has its target when the fight begins.
    ChooseTarget();
    if (BaseScript* brain = myAIBaseScript.get(); brain && !brain->engaging) brain->StartEngage();
}

// Drops lost targets first, then takes the best of those still noticed, or a random enemy when
// there are none.
void TargetScript::ChooseTarget() {
    CheckIfWeStillHaveAwareness();
    BaseScript* brain = myAIBaseScript.get();
    if (!brain) return;
    const Vector3 eye = EyePosition();
    TargetScript* best = nullptr;
    bool bestVisible = false;
    float bestScore = 0.0f;
    for (const auto& ref : listOfCurrentlyNoticedTargets) {
        TargetScript* t = ref.get();
        if (!t || !t->registered()) continue;
        const bool visible = ClearLine(eye, t->AimPosition());
        // Lower is better, and priority divides the squared distance: 10 away with priority 1
        // scores 100, while 14 away with priority 2 scores 98 and wins. A priority of zero or less
        // counts as 1.
        const float score = (t->Position() - Position()).sqrMagnitude() / (t->targetPriority > 0.0f ? t->targetPriority : 1.0f);
        // Sight outranks score: a visible target beats any hidden one, and scores decide only
        // between two that are equally visible or hidden.
        if (!best || (visible && !bestVisible) || (visible == bestVisible && score < bestScore)) {
            best = t;
            bestVisible = visible;
            bestScore = score;
        }
    }
    if (!best && registry_) {
        // Nobody noticed: any target of the enemy sides will do.
        int count = 0;
        for (const auto& e : registry_->targets())
            if (e.script && e.script.get() != this && ControllerScript::OnTeams(e.team, enemyTeamsIDs)) ++count;
        // The pick is not added to the noticed lists, so the next awareness check clears it if
        // nobody has been noticed by then.
        if (count > 0) {
            int pick = random().Range(0, count);
            // Both loops must use the same test. pick goes down only on entries that pass it, so
            // with pick = 1 the second eligible target is taken.
            for (const auto& e : registry_->targets())
                if (e.script && e.script.get() != this && ControllerScript::OnTeams(e.team, enemyTeamsIDs) && pick-- == 0) {
                    best = e.script.get();
                    break;
                }
        }
    }
    if (!best) return;
    // Compared before the assignment, so that choosing the same target again brings no new shout.
    // The shout comes after it because it reads currentEnemyTarget.
    const bool changed = currentEnemyTarget.get() != best;
    currentEnemyTarget = Ref<TargetScript>(best);
    if (changed) AlertAlliesOfEnemy_Shout();
    brain->SetMyTarget(best->TargetObject(), best->myLOSTarget.get());
}

bool TargetScript::Knows(int id) const {
    for (int known : targetIDs)
        if (known == id) return true;
    return false;
}

// Needs a registry and an index within its list. The cheap tests of side, memory, angle and
// distance come first, since only a cast counts against the frame's budget.
bool TargetScript::LookAt(size_t index, bool shouldCheck360Degrees) {
    ControllerScript* r = registry_.get();
    const auto& list = r->targets();
    TargetScript* t = list[index].script.get();
    if (!t || t == this || !ControllerScript::OnTeams(list[index].team, enemyTeamsIDs)) return false;
    // A target already noticed needs no look: noticing it again would change nothing.
    if (Knows(list[index].id)) return false;
    const Vector3 eye = EyePosition();
    const Vector3 to = t->AimPosition() - eye;
    if (!shouldCheck360Degrees) {
        const Vector3 forward = (eyeTransform ? eyeTransform.get() : gameObject())->transform().forward();
        // effectiveFOV is half the field of view: 130 degrees lets the soldier see up to 65 to
        // each side of the eye's forward direction.
        if (Vector3::Angle(forward, to) >= effectiveFOV()) return false;
    }
    // Both sides are squared; Awake squared the limit.
    if (to.sqrMagnitude() >= maxDistToNoticeTarget) return false;
    if (ClearLine(eye, t->AimPosition())) NoticeATarget(*t);
    return true;
}

// Looks at the whole list in one call with no budget, unlike StepLookAround; HearSound uses it to
// look all around at once.
void TargetScript::CheckForLOSAwareness(bool shouldCheck360Degrees) {
    if (!registry_ || !myAIBaseScript) return;
    // Noticing starts engagement, which may shout and register nothing; walk the list by index.
    for (size_t i = 0; i < registry_->targets().size(); ++i) LookAt(i, shouldCheck360Degrees);
}

void TargetScript::StepLookAround() {
    if (!registry_ || !myAIBaseScript) {
        lookPassRunning_ = false;
        return;
    }
    // A budget of zero or less counts as 1, so the round still moves on.
    const int budget = maxLineOfSightChecksPerFrame > 0 ? maxLineOfSightChecksPerFrame : 1;
    int casts = 0;
    // Targets rejected without a cast cost nothing, so one frame may pass over many of them. The
    // size is read again at each step because noticing a target can set off other code.
    while (lookCursor_ < registry_->targets().size() && casts < budget)
        if (LookAt(lookCursor_++, false)) ++casts;
    if (lookCursor_ >= registry_->targets().size()) lookPassRunning_ = false;
}

// The three lists must lose the same index together, or ids and positions would belong to the
// wrong targets.
void TargetScript::Forget(size_t index) {
    listOfCurrentlyNoticedTargets.erase(listOfCurrentlyNoticedTargets.begin() + static_cast<long>(index));
    targetIDs.erase(targetIDs.begin() + static_cast<long>(index));
    lastKnownTargetPositions.erase(lastKnownTargetPositions.begin() + static_cast<long>(index));
}

void TargetScript::CheckIfWeStillHaveAwareness() {
    const Vector3 eye = EyePosition();
    // Goes backwards because Forget shifts the later entries down, and those have been handled
    // already. An empty list skips the loop, as i is tested before it is lowered.
    for (size_t i = listOfCurrentlyNoticedTargets.size(); i-- > 0;) {
        TargetScript* t = listOfCurrentlyNoticedTargets[i].get();
        if (!t || !t->registered()) {
            Forget(i);
            continue;
        }
        if (ClearLine(eye, t->AimPosition())) {
            lastKnownTargetPositions[i] = t->Position();
        } else if ((t->Position() - lastKnownTargetPositions[i]).sqrMagnitude() > distToLoseAwareness * distToLoseAwareness) {
            Forget(i);
        }
    }
    // Nobody is left to fight, so the target is cleared and a running engagement ended.
    if (!listOfCurrentlyNoticedTargets.empty()) return;
    if (currentEnemyTarget) currentEnemyTarget.reset();
    BaseScript* brain = myAIBaseScript.get();
    if (brain && brain->engaging) {
        brain->RemoveMyTarget();
        brain->EndEngage();
    }
}

// The sound is placed at the enemy, not at the one who shouts, and is meant for the allied teams.
void TargetScript::AlertAlliesOfEnemy_Shout() {
    TargetScript* t = currentEnemyTarget.get();
    if (ControllerScript* r = registry_.get(); r && t) r->CreateSound(t->Position(), shoutDist, &alliedTeamsIDs);
}

void TargetScript::HearSound(const Vector3& position) {
    BaseScript* brain = myAIBaseScript.get();
    if (!brain || brain->dead() || !shouldReactToNewSound || soundCooldown_ > 0.0f || brain->engaging) return;
    // Looks in every direction first. If that finds an enemy, NoticeATarget has already started
    // the fight, and the sound itself no longer matters.
    CheckForLOSAwareness(true);
    if (brain->engaging) return;
    brain->HearSound(position);
    brain->SetAlertSpeed();
    // The wait starts only after a reaction to the sound itself; Update counts it down.
    soundCooldown_ = timeBetweenReactingToSounds;
}

void TargetScript::WarnOfGrenade(SceneObject& grenade, float distance) {
    if (BaseScript* brain = myAIBaseScript.get()) brain->WarnOfGrenade(grenade, distance);
}

// The registry keeps its own team for each entry, and LookAt goes by that one, so both must
// change. The allied and enemy lists stay as they are.
void TargetScript::SetNewTeam(int team) {
    myTeamID = team;
    if (ControllerScript* r = registry_.get(); r && registered_) r->ChangeAgentsTeam(myUniqueID, team);
}

void TargetScript::ApplyDamage(float damage, int shooterId) {
    SceneObject* holder = healthScriptHolder.get();
    if (!holder) holder = gameObject();
    if (HealthScript* h = holder->GetComponent<HealthScript>()) {
        h->Damage(damage, shooterId, 0, false);
        return;
    }
    // The hero has no HealthScript on the holder, so he is looked for there and among its parents;
    // the shooter's id is not passed on to him. With neither found, the damage is dropped.
    if (Ravozi* hero = holder->GetComponentInParent<Ravozi>()) hero->Damage(damage);
}

}  // namespace rv
