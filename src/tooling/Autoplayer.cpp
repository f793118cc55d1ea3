#include "tooling/Autoplayer.h"

#include "core/BattleMode.h"
#include "soldiers/HealthScript.h"
#include "soldiers/TargetScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/CameraScript.h"
#include "characters/Boss.h"
#include "characters/Character.h"
#include "core/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/Destructible.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "missions/PickUp.h"
#include "missions/Spawner.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"
#include "vehicles/Vehicle.h"

namespace rv {

RV_COMPONENT_KIND(Autoplayer);

namespace {

constexpr const char* kLog = "Autoplayer";
// The names the hero's controller reads.
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";
constexpr const char* kFire = "Fire1";
constexpr const char* kThrow = "Fire2";
constexpr const char* kJump = "Jump";
constexpr const char* kNextWeapon = "NextPrimaryWeapon";

constexpr float kCornerReach = 1.2f;       // a path corner this close (flat) counts as reached
constexpr float kChestHeight = 1.2f;       // where a standing person is aimed at
constexpr float kPropHeight = 0.5f;        // ... and a prop
constexpr float kVehicleHeight = 1.0f;     // ... and a vehicle's body
constexpr float kHeroEye = 1.5f;           // the hero's view height without a camera
constexpr float kAimGain = 0.5f;           // share of the aim error corrected per frame (input lags a frame)
constexpr float kMaxTurnPerFrame = 20.0f;  // degrees: a quick flick, not a snap
constexpr float kFireCone = 2.5f;          // degrees of aim error within which a shot is worth it
constexpr float kHeroTurnPerUnit = 10.0f;  // the hero's yaw per unit of "Mouse X" at sensitivity 1, without a camera
constexpr float kSidestepSeconds = 0.6f;
constexpr float kRepathDrift = 3.0f;       // the target moved this far from the planned end
constexpr float kChoiceSeconds = 0.5f;
constexpr float kSwitchSeconds = 2.0f;
constexpr float kKitPause = 3.0f;  // a kit heals fully; the next one is for the next time it gets bad
constexpr float kCrateReachFactor = 2.0f;
constexpr float kPostReach = 6.0f;
constexpr float kDodgeMinSeconds = 0.5f;  // one step to the side lasts this long ...
constexpr float kDodgeMaxSeconds = 1.2f;  // ... at most, so his rhythm cannot be read
constexpr float kPasserbySeconds = 0.25f;
constexpr float kLastLootFactor = 3.0f;    // how much further he looks for cash before the last target
constexpr float kProgressDistance = 2.0f;  // metres nearer that count as getting on towards a target
constexpr float kFarVantage = 15.0f;  // metres: the nearest ring of spots round a target hidden from close by
constexpr float kMaxSwing = 3.0f;    // degrees a frame
constexpr float kLeadFrames = 2.0f;  // the view answers a mouse move a frame late, at half the error a frame
constexpr float kHiddenPenalty = 40.0f;    // metres a hidden target counts as further away         // a spawner post this close has been looked at

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

bool IsExplodingProp(const std::string& aType) { return aType.find("Barrel") != std::string::npos; }

// The character or destructible an object is, or belongs to (colliders sit on child objects).
template <typename T>
T* OwnerOf(SceneObject* anObject) {
    for (Transform* t = anObject ? &anObject->transform() : nullptr; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

bool Alive(const Character& c) { return !c.characterData.playerDead && c.gameObject()->activeInHierarchy(); }

// A battle soldier still on its feet.
bool Alive(const HealthScript& h) { return !h.dead() && h.gameObject()->activeInHierarchy() && !h.gameObject()->isDestroyPending(); }

// A battle soldier fighting the hero's side.
bool Hostile(const HealthScript& h) {
    const TargetScript* t = h.gameObject()->GetComponent<TargetScript>();
    return t && t->myTeamID == 1;
}

}  // namespace

void Autoplayer::DescribeFields(FieldTable& f) {
    f.Add("seed", &Autoplayer::seed)
        .Add("fireRange", &Autoplayer::fireRange)
        .Add("engageDistance", &Autoplayer::engageDistance)
        .Add("barrelDistance", &Autoplayer::barrelDistance)
        .Add("vehicleDistance", &Autoplayer::vehicleDistance)
        .Add("peekRange", &Autoplayer::peekRange)
        .Add("retreatBelow", &Autoplayer::retreatBelow)
        .Add("retreatDistance", &Autoplayer::retreatDistance)
        .Add("selfDefenceRange", &Autoplayer::selfDefenceRange)
        .Add("grenadeMin", &Autoplayer::grenadeMin)
        .Add("grenadeMax", &Autoplayer::grenadeMax)
        .Add("grenadeGroup", &Autoplayer::grenadeGroup)
        .Add("grenadeGroupRadius", &Autoplayer::grenadeGroupRadius)
        .Add("grenadePause", &Autoplayer::grenadePause)
        .Add("healBelow", &Autoplayer::healBelow)
        .Add("kitBelow", &Autoplayer::kitBelow)
        .Add("healReach", &Autoplayer::healReach)
        .Add("lootReach", &Autoplayer::lootReach)
        .Add("lootSeconds", &Autoplayer::lootSeconds)
        .Add("stuckSeconds", &Autoplayer::stuckSeconds)
        .Add("stuckDistance", &Autoplayer::stuckDistance)
        .Add("repathSeconds", &Autoplayer::repathSeconds)
        .Add("dodgeAfterHurt", &Autoplayer::dodgeAfterHurt)
        .Add("bossDistance", &Autoplayer::bossDistance)
        .Add("dodgeProbe", &Autoplayer::dodgeProbe)
        .Add("giveUpSeconds", &Autoplayer::giveUpSeconds);
}

bool Autoplayer::CountsFor(const std::string& aType, const std::string& aTarget) {
    const std::vector<std::string>& group = MissionManager::TargetGroup(aTarget);
    if (group.empty()) return aType == aTarget;
    return std::find(group.begin(), group.end(), aType) != group.end();
}

void Autoplayer::Start() {
    random_.Seed(static_cast<uint64_t>(seed));
    Log::Info(kLog, Str("playing the hero (seed ", seed, ")"));
}

float Autoplayer::Now() const { return static_cast<float>(time().time()); }

VirtualInput* Autoplayer::Input() const {
    InputSystem* system = world().GetSystem<InputSystem>();
    return system ? &system->input() : nullptr;
}

void Autoplayer::OnDisable() {
    if (VirtualInput* in = Input()) Idle(*in);
}

void Autoplayer::Idle(VirtualInput& in) {
    if (!active_) return;
    in.SetAxisZero(kHorizontal);
    in.SetAxisZero(kVertical);
    in.SetAxisZero(kMouseX);
    in.SetAxisZero(kMouseY);
    Hold(in, kFire, false, firing_);
    active_ = false;
}

void Autoplayer::Update() {
    VirtualInput* in = Input();
    if (!in) return;
    auto* hero = Ravozi::Current();
    // Nothing to play while paused, before the mission opens input, or once the hero is down.
    const char* waiting = Data::pause ? "the game is paused"
                          : !hero ? "there is no hero"
                          : !hero->allowInput ? "the hero's input is closed"
                          : hero->characterData.playerDead ? "the hero is down"
                                                          : nullptr;
    if (waiting) {
        if (active_) Log::Info(kLog, Str("hands off: ", waiting));
        Idle(*in);
        DeclineWeaponVideo();
        return;
    }
    active_ = true;
    const Vector3 position = hero->transform().position();

    MaybeUseMedicalKit(*in, *hero);
    // One gone down is left at once, not shot at until the next look round.
    if (Now() >= nextChoice_ || !target_ || !StillATarget(*target_)) ChooseTarget(*hero);
    SceneObject* target = target_.get();
    if (!target) {
        // Nothing left to find: look around slowly, the way a player scans for the next one.
        in->SetAxisZero(kHorizontal);
        in->SetAxisZero(kVertical);
        in->SetAxis(kMouseX, 0.3f);
        in->SetAxisZero(kMouseY);
        Hold(*in, kFire, false, firing_);
        CheckStuck(position, false);
        return;
    }

    const Vector3 aimPoint = AimPoint(*target);
    const Vector3 eye = Eye(*hero);
    const float distance = Vector3::Distance(Flat(position), Flat(aimPoint));
    // A crate with health inside is shot open; what falls out is walked to.
    const bool healthCrate = goal_ == Goal::Health && target->GetComponent<Destructible>();
    const bool shootable = healthCrate || (goal_ != Goal::Health && goal_ != Goal::Loot && goal_ != Goal::Explore);
    if (goal_ == Goal::Explore && Vector3::Distance(Flat(position), Flat(target->transform().position())) < kPostReach) {
        visited_.push_back(target_);
        target_ = nullptr;
        nextChoice_ = 0.0f;
        return;
    }
    const bool visible = shootable && Visible(*hero, eye, *target, aimPoint);
    const bool engaging = visible && distance <= fireRange;

    if (GiveUpOnUnreachable(*target, distance, engaging)) return;

    auto* destructible = target->GetComponent<Destructible>();
    // Barrels and vehicles blow up when they go: shot from out of their blast.
    const bool explodes = (destructible && IsExplodingProp(destructible->destructibleData.type)) || target->GetComponent<Vehicle>();
    // A wreck's blast sets off the parked cars and barrels round it: vehicles from further still.
    float keepAway = target->GetComponent<Vehicle>() ? vehicleDistance : explodes ? barrelDistance : engageDistance;
    // Hurt, he fights from where he stands rather than walking into more fire.
    if (hero->characterData.healthAsPercentage < retreatBelow) keepAway = std::max(keepAway, retreatDistance * 1.5f);
    bool wantsToMove = !engaging || distance > keepAway;

    // A target close by but hidden behind something: step to where it can be seen instead of
    // walking into its fire.
    Vector3 goalPoint = target->transform().position();
    auto* boss = target->GetComponent<Boss>();
    const bool bossFight = boss && Alive(*boss) && goal_ != Goal::Health;
    if (bossFight && (!visible || distance < bossDistance)) {
        // A boss is not walked up to: he is fought from a spot at a distance that sees him.
        if (Now() >= nextVantage_) {
            nextVantage_ = Now() + repathSeconds * 2.0f;
            hasVantage_ = FindStandOff(*hero, eye, *target, aimPoint, bossDistance, vantage_);
        }
        if (hasVantage_) {
            goalPoint = vantage_;
            wantsToMove = Vector3::Distance(Flat(position), Flat(vantage_)) > kCornerReach;
        }
    } else if (shootable && !visible && distance < peekRange) {
        if (Now() >= nextVantage_) {
            nextVantage_ = Now() + repathSeconds;
            hasVantage_ = FindVantage(*hero, eye, *target, aimPoint, vantage_);
            // Nowhere close by sees it (it lies up on a roof, or deep in a yard): from further off.
            for (float ring = kFarVantage; !hasVantage_ && ring < fireRange; ring *= 2.0f)
                hasVantage_ = FindStandOff(*hero, eye, *target, aimPoint, ring, vantage_);
        }
        if (hasVantage_) goalPoint = vantage_;
    } else {
        hasVantage_ = false;
    }
    if (Now() >= nextPlan_ || Vector3::Distance(pathGoal_, goalPoint) > kRepathDrift) Plan(position, goalPoint);

    Vector3 direction = wantsToMove ? Steer(position) : Vector3::zero();
    // Hurt and close, or hurt and facing a crowd: back off while shooting.
    const bool hurt = hero->characterData.healthAsPercentage < retreatBelow;
    if (engaging && hurt && (distance < retreatDistance || EnemiesNear(aimPoint, retreatDistance * 0.5f) >= grenadeGroup)) {
        direction = Flat(position - aimPoint).normalized();
        wantsToMove = true;
    }
    // A boss's guns tear a man apart up close: he is fought from a distance, stepping back while
    // shooting when he has come too near.
    if (engaging && bossFight && distance < bossDistance && !hasVantage_) {
        Vector3 back = Flat(position - aimPoint).normalized();
        direction = Walkable(position, position + back * dodgeProbe) ? back : Vector3::zero();
        wantsToMove = true;
    }
    // Shot at, or facing a boss, he keeps stepping from side to side: their shots fly to where he
    // stood a moment ago.
    SceneObject* shootAt = engaging ? target : nullptr;
    Vector3 shootPoint = aimPoint;
    if (!shootAt && (shootAt = Passerby(*hero))) shootPoint = AimPoint(*shootAt);
    // The last of the mission's targets ends it, and the cash he is fetching would be lost with it.
    if (shootAt && shootAt != target && goal_ == Goal::Loot && LastMissionTarget(*shootAt)) shootAt = nullptr;
    if (shootAt && (bossFight || UnderFire(*hero))) {
        direction = Dodge(position, shootPoint, direction);
        wantsToMove = true;
    }
    if (CheckStuck(position, wantsToMove)) {
        Plan(position, target->transform().position());
        Tap(*in, kJump);
        ++jumps_;
    }
    if (Now() < sidestepUntil_) {
        Vector3 right = Flat(hero->transform().right()).normalized();
        direction = (direction * 0.3f + right * sidestep_).normalized();
    }
    Move(*in, *hero, direction);

    if (engaging) {
        Aim(*in, *hero, aimPoint, distance);
        MaybeThrowGrenade(*in, *hero, aimPoint, distance);
    } else if (shootAt) {
        // On the way somewhere else he shoots back at whoever is in sight, walking on.
        Aim(*in, *hero, shootPoint, Vector3::Distance(Flat(position), Flat(shootPoint)));
        if (firing_) ++runningShots_;
    } else {
        Hold(*in, kFire, false, firing_);
        // Look where the walk goes, the view level.
        Vector3 ahead = path_.empty() || corner_ >= path_.size() ? target->transform().position() : path_[corner_];
        Vector3 lookAt = ahead + Vector3(0.0f, eye.y - ahead.y, 0.0f);
        if ((Flat(lookAt) - Flat(eye)).sqrMagnitude() > 0.25f) {
            Look(*in, *hero, lookAt);
        } else {
            in->SetAxisZero(kMouseX);
            in->SetAxisZero(kMouseY);
        }
    }
    MaybeSwitchWeapon(*in, *hero);
}

// --- choosing ------------------------------------------------------------------------------------

void Autoplayer::ChooseTarget(Ravozi& hero) {
    nextChoice_ = Now() + kChoiceSeconds;
    const Vector3 from = hero.transform().position();
    SceneObject* chosen = nullptr;
    Goal goal = Goal::None;
    if (hero.characterData.healthAsPercentage < healBelow) {
        // A pick-up he stands by without taking it (out of reach above or below) is left.
        SceneObject* fetching = target_.get();
        if (goal_ == Goal::Health && fetching && fetching->GetComponent<PickUp>() && Now() >= lootUntil_) {
            Log::Info(kLog, Str("giving up on ", fetching->name()));
            givenUp_.push_back(target_);
        }
        if ((chosen = NearestHealth(from, healReach))) {
            if (goal_ != Goal::Health || chosen != fetching) lootUntil_ = Now() + lootSeconds;
            goal = Goal::Health;
        }
    }
    // A fight in progress is finished first: swapping between two gunmen spoils the aim on both.
    // ... unless someone far nearer is shooting at him meanwhile. A boss soaks up a long fight,
    // so the quick kills among his guards come first.
    SceneObject* current = target_.get();
    const bool fightingBoss = (current && current->GetComponent<Boss>() && StillATarget(*current)) || hero.characterData.healthAsPercentage < retreatBelow;
    // A boss is never the quick kill that interrupts another fight: he is the mission's target.
    SceneObject* close = chosen ? nullptr : NearestVisibleEnemy(hero, fightingBoss ? engageDistance : selfDefenceRange, false);
    if (!chosen && (goal_ == Goal::MissionTarget || goal_ == Goal::SelfDefence))
        if (current && StillATarget(*current) && Visible(hero, Eye(hero), *current, AimPoint(*current))) {
            const float currentDistance = Vector3::Distance(current->transform().position(), from);
            const bool closer = close && close != current &&
                                Vector3::Distance(close->transform().position(), from) < currentDistance * (fightingBoss ? 1.0f : 0.5f);
            if (!closer) chosen = current, goal = goal_;
        }
    if (!chosen)
        if ((chosen = close)) goal = Goal::SelfDefence;
    // No one to fight close by: the cash lying near is taken before the next target, as a player
    // would (the last target ends the mission, and what lies about then is lost).
    if (!chosen) {
        current = target_.get();
        if (goal_ == Goal::Loot && current && Now() >= lootUntil_) {
            Log::Info(kLog, Str("giving up on ", current->name()));
            givenUp_.push_back(target_);
        } else if (goal_ == Goal::Loot && current) {
            chosen = current, goal = Goal::Loot;
        }
    }
    // Nobody wanders off for cash in the middle of a boss fight. Before the last target, which ends
    // the mission and loses what still lies about, he looks further for it.
    const bool lastTarget = MissionManager::missionData.targetsLeft <= 1 && !BattleMode::Active();
    if (!chosen && !BossFightOn())
        if ((chosen = NearestLoot(from, lastTarget ? lootReach * kLastLootFactor : lootReach))) goal = Goal::Loot, lootUntil_ = Now() + lootSeconds;
    if (!chosen)
        if ((chosen = NearestMissionTarget(hero, from))) goal = Goal::MissionTarget;
    // With the mission's targets not yet in sight, anyone hostile is the way to them.
    if (!chosen)
        if ((chosen = NearestVisibleEnemy(hero, std::numeric_limits<float>::infinity()))) goal = Goal::SelfDefence;
    // Nothing in sight: the mission's troops wait at their posts until someone comes by.
    if (!chosen)
        if ((chosen = NearestUnvisitedPost(from))) goal = Goal::Explore;
    if (chosen != target_.get()) {
        if (chosen) {
            if (goal == Goal::Health) ++healthTrips_;
            if (goal == Goal::Loot) ++lootTrips_;
            const char* why = goal == Goal::Health        ? " (health)"
                              : goal == Goal::SelfDefence ? " (defence)"
                              : goal == Goal::Loot        ? " (picking up)"
                              : goal == Goal::Explore     ? " (looking round)"
                                                          : "";
            Log::Info(kLog, Str("target ", chosen->name(), why));
        }
        target_ = chosen;
        nextPlan_ = 0.0f;
    }
    goal_ = goal;
}

bool Autoplayer::LastMissionTarget(SceneObject& anObject) const {
    if (MissionManager::missionData.targetsLeft > 1 || BattleMode::Active()) return false;
    const Character* c = anObject.GetComponent<Character>();
    return c && CountsFor(c->type, MissionManager::missionData.target);
}

bool Autoplayer::StillATarget(SceneObject& anObject) const {
    if (!anObject.activeInHierarchy() || anObject.isDestroyPending()) return false;
    if (auto* c = anObject.GetComponent<Character>()) return Alive(*c);
    if (auto* h = anObject.GetComponent<HealthScript>()) return Alive(*h);
    if (auto* d = anObject.GetComponent<Destructible>()) return !d->destructibleData.destroyed;
    if (auto* v = anObject.GetComponent<Vehicle>()) return !v->vehicleData.destroyed;
    if (auto* p = anObject.GetComponent<PickUp>()) return p->pickUpActive;
    // A fallen man lies about a moment without his character: nothing left to shoot. A post to
    // look round stays one.
    return anObject.GetComponent<Spawner>() != nullptr;
}

SceneObject* Autoplayer::NearestMissionTarget(Ravozi& hero, const Vector3& from) const {
    const std::string& wanted = MissionManager::missionData.target;
    const Vector3 eye = Eye(hero);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    bool skipGivenUp = true;
    auto consider = [&](SceneObject* o) {
        if (skipGivenUp && GivenUp(*o)) return;
        float d = Vector3::Distance(o->transform().position(), from);
        if (d >= bestDistance) return;
        // One in plain view beats a nearer one behind a wall.
        if (!Visible(hero, eye, *o, AimPoint(*o))) d += kHiddenPenalty;
        if (d < bestDistance) bestDistance = d, best = o;
    };
    // The ones given up on are tried again only when nothing else is left.
    for (int pass = 0; pass < 2 && !best; ++pass, skipGivenUp = false) {
        for (Character* c : world().ObjectsOfType<Character>())
            if (c->gameObject() != Scripts::hammer->gameObject() && Alive(*c) && CountsFor(c->type, wanted)) consider(c->gameObject());
        for (Destructible* d : world().ObjectsOfType<Destructible>())
            if (!d->destructibleData.destroyed && CountsFor(d->destructibleData.type, wanted)) consider(d->gameObject());
        for (Vehicle* v : world().ObjectsOfType<Vehicle>())
            if (!v->vehicleData.destroyed && !v->inUse() && CountsFor(v->vehicleData.prefab, wanted)) consider(v->gameObject());
        // In a battle every enemy soldier is a target.
        if (BattleMode::Active())
            for (HealthScript* h : world().FindObjectsOfType<HealthScript>())
                if (Alive(*h) && Hostile(*h)) consider(h->gameObject());
    }
    return best;
}

SceneObject* Autoplayer::NearestVisibleEnemy(Ravozi& hero, float range, bool withBosses) const {
    const Vector3 eye = Eye(hero);
    SceneObject* best = nullptr;
    float bestDistance = range;
    for (Character* c : world().ObjectsOfType<Character>()) {
        if (c == &hero || !Alive(*c) || !c->characterData.AI) continue;
        if (!withBosses && c->gameObject()->GetComponent<Boss>()) continue;
        float d = Vector3::Distance(c->transform().position(), hero.transform().position());
        if (d >= bestDistance) continue;
        if (!Visible(hero, eye, *c->gameObject(), AimPoint(*c->gameObject()))) continue;
        bestDistance = d;
        best = c->gameObject();
    }
    for (HealthScript* h : world().FindObjectsOfType<HealthScript>()) {
        if (!Alive(*h) || !Hostile(*h)) continue;
        float d = Vector3::Distance(h->transform().position(), hero.transform().position());
        if (d >= bestDistance) continue;
        if (!Visible(hero, eye, *h->gameObject(), AimPoint(*h->gameObject()))) continue;
        bestDistance = d;
        best = h->gameObject();
    }
    return best;
}

SceneObject* Autoplayer::NearestUnvisitedPost(const Vector3& from) const {
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Spawner* p : world().ObjectsOfType<Spawner>()) {
        SceneObject* post = p->gameObject();
        if (std::any_of(visited_.begin(), visited_.end(), [post](const Ref<SceneObject>& v) { return v.get() == post; })) continue;
        float d = Vector3::Distance(post->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = post;
    }
    return best;
}

SceneObject* Autoplayer::NearestHealth(const Vector3& from, float reach) const {
    SceneObject* best = nullptr;
    float bestDistance = reach;
    for (PickUp* p : world().ObjectsOfType<PickUp>()) {
        // A collected one lingers a moment before it is gone, or waits in the pool for reuse.
        if (!p->pickUpActive || p->pickUp.find("Health") == std::string::npos || GivenUp(*p->gameObject())) continue;
        float d = Vector3::Distance(p->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = p->gameObject();
    }
    if (best) return best;
    // A crate stays put and is opened from afar: worth a longer walk than a pick-up.
    bestDistance = reach * kCrateReachFactor;
    for (Destructible* c : world().ObjectsOfType<Destructible>()) {
        const std::vector<std::string>& inside = c->destructibleData.pickUps;
        const bool holdsHealth = std::any_of(inside.begin(), inside.end(), [](const std::string& p) { return p.find("Health") != std::string::npos; });
        if (c->destructibleData.destroyed || !holdsHealth) continue;
        float d = Vector3::Distance(c->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = c->gameObject();
    }
    return best;
}

SceneObject* Autoplayer::NearestLoot(const Vector3& from, float reach) const {
    SceneObject* best = nullptr;
    float bestDistance = reach;
    for (PickUp* p : world().ObjectsOfType<PickUp>()) {
        // Health is fetched only when it is needed, and kept for then.
        if (!p->pickUpActive || p->pickUp.find("Health") != std::string::npos) continue;
        if (GivenUp(*p->gameObject())) continue;
        float d = Vector3::Distance(p->transform().position(), from);
        if (d < bestDistance) bestDistance = d, best = p->gameObject();
    }
    return best;
}

bool Autoplayer::GiveUpOnUnreachable(SceneObject& aTarget, float distance, bool engaging) {
    // Progress is getting it in the sights or getting nearer to it; a target that gives neither for
    // a long while (up on a roof, behind a fence with no way round) is left for the others.
    if (&aTarget != pursued_.get() || engaging || distance < pursuedNearest_ - kProgressDistance) {
        pursued_ = &aTarget;
        pursuedSince_ = Now();
        pursuedNearest_ = distance;
        return false;
    }
    if (goal_ != Goal::MissionTarget || Now() - pursuedSince_ < giveUpSeconds) return false;
    Log::Info(kLog, Str("giving up on ", aTarget.name(), ": no way to it in ", giveUpSeconds, " s"));
    givenUp_.push_back(target_);
    target_ = nullptr;
    pursued_ = nullptr;
    nextChoice_ = 0.0f;
    return true;
}

bool Autoplayer::GivenUp(const SceneObject& anObject) const {
    return std::any_of(givenUp_.begin(), givenUp_.end(), [&anObject](const Ref<SceneObject>& r) { return r.get() == &anObject; });
}

bool Autoplayer::BossFightOn() const {
    for (Boss* b : world().ObjectsOfType<Boss>())
        if (b->bossData.active && Alive(*b)) return true;
    return false;
}

int Autoplayer::EnemiesNear(const Vector3& point, float radius) const {
    int n = 0;
    for (Character* c : world().ObjectsOfType<Character>())
        if (c->characterData.AI && Alive(*c) && Vector3::Distance(c->transform().position() + Vector3(0, kChestHeight, 0), point) <= radius) ++n;
    return n;
}

// --- seeing --------------------------------------------------------------------------------------

Vector3 Autoplayer::AimPoint(SceneObject& anObject) const {
    // A vehicle is aimed at the middle of its body, a little above the wheels.
    if (auto* v = anObject.GetComponent<Vehicle>()) {
        SceneObject* body = v->vehicle.get() ? v->vehicle.get() : &anObject;
        return body->transform().position() + Vector3(0.0f, kVehicleHeight, 0.0f);
    }
    bool person = anObject.GetComponent<Character>() != nullptr || anObject.GetComponent<HealthScript>() != nullptr;
    return anObject.transform().position() + Vector3(0.0f, person ? kChestHeight : kPropHeight, 0.0f);
}

template <typename Reachable, typename Cost>
bool Autoplayer::BestSpotOnRing(Ravozi& hero, const Vector3& eyeOffset, SceneObject& aTarget, const Vector3& aimPoint, const Vector3& centre,
                                float radius, int count, Reachable reachable, Cost cost, Vector3& out) const {
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count) * Mathf::Deg2Rad;
        Vector3 spot = centre + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
        if (!reachable(spot) || !Visible(hero, spot + eyeOffset, aTarget, aimPoint)) continue;
        const float c = cost(spot);
        if (c < best) best = c, out = spot;
    }
    return best < std::numeric_limits<float>::infinity();
}

bool Autoplayer::FindVantage(Ravozi& hero, const Vector3& eye, SceneObject& aTarget, const Vector3& aimPoint, Vector3& out) const {
    NavigationSystem* nav = world().GetSystem<NavigationSystem>();
    if (!world().GetSystem<PhysicsWorld>()) return false;
    const Vector3 from = hero.transform().position();
    auto straightWalk = [&](Vector3& spot) {
        if (!nav || !nav->mesh()) return true;
        NavMeshHit onMesh, wall;
        if (!nav->SamplePosition(spot, 1.5f, onMesh)) return false;
        spot = onMesh.position;
        return !nav->Raycast(from, spot, wall);
    };
    // Of the spots that see it, the one nearest the target keeps the fight short.
    auto nearTheTarget = [&](const Vector3& spot) { return Vector3::Distance(spot, aimPoint); };
    for (float radius : {3.0f, 6.0f, 10.0f})
        if (BestSpotOnRing(hero, eye - from, aTarget, aimPoint, from, radius, 12, straightWalk, nearTheTarget, out)) return true;
    return false;
}

bool Autoplayer::FindStandOff(Ravozi& hero, const Vector3& eye, SceneObject& aTarget, const Vector3& aimPoint, float nearest, Vector3& out) const {
    NavigationSystem* nav = world().GetSystem<NavigationSystem>();
    const Vector3 from = hero.transform().position();
    // Round the target at the hero's own level: something up on a roof is seen from the street.
    const Vector3 centre(aTarget.transform().position().x, from.y, aTarget.transform().position().z);
    auto walkable = [&](Vector3& spot) {
        if (nav && nav->mesh()) {
            NavMeshHit onMesh;
            if (!nav->SamplePosition(spot, 3.0f, onMesh)) return false;
            spot = onMesh.position;
            NavPath path;
            if (nav->CalculatePath(from, spot, path) != NavPathStatus::Complete) return false;
        }
        return Vector3::Distance(Flat(spot), Flat(centre)) >= nearest;
    };
    // Of the spots that see him, the nearest keeps the walk (under his fire) short.
    auto nearTheHero = [&](const Vector3& spot) { return Vector3::Distance(spot, from); };
    for (float radius : {nearest * 1.3f, nearest * 1.1f, nearest * 1.6f})
        if (BestSpotOnRing(hero, eye - from, aTarget, aimPoint, centre, radius, 16, walkable, nearTheHero, out)) return true;
    return false;
}

Vector3 Autoplayer::Eye(Ravozi& hero) const {
    if (SceneObject* cam = hero.cameraObject.get()) return cam->transform().position();
    return hero.transform().position() + Vector3(0.0f, kHeroEye, 0.0f);
}

Vector3 Autoplayer::ViewForward(Ravozi& hero) const {
    if (SceneObject* cam = hero.cameraObject.get()) return cam->transform().forward();
    return hero.transform().forward();
}

bool Autoplayer::Visible(Ravozi& hero, const Vector3& eye, SceneObject& anObject, const Vector3& aimPoint) const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return true;
    RaycastHit hit;
    uint32_t mask = hero.layerMask & ~LayerBit(GameLayers::Ravozi);
    if (!physics->Linecast(eye, aimPoint, hit, mask)) return true;
    SceneObject* seen = hit.gameObject();
    for (Transform* t = seen ? &seen->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == &anObject) return true;
    // A hit just short of the aim point is the target's own surface.
    return Vector3::Distance(hit.point, aimPoint) < 0.7f;
}

// --- walking -------------------------------------------------------------------------------------

void Autoplayer::Plan(const Vector3& from, const Vector3& to) {
    nextPlan_ = Now() + repathSeconds;
    pathGoal_ = to;
    path_.clear();
    corner_ = 0;
    NavigationSystem* nav = world().GetSystem<NavigationSystem>();
    NavPath path;
    if (nav && nav->mesh() && nav->CalculatePath(from, to, path) != NavPathStatus::Invalid && path.corners.size() > 1) {
        path_.assign(path.corners.begin() + 1, path.corners.end());
    } else {
        path_.push_back(to);  // no mesh here: straight at it
    }
}

Vector3 Autoplayer::Steer(const Vector3& from) {
    while (corner_ + 1 < path_.size() && (Flat(path_[corner_]) - Flat(from)).magnitude() < kCornerReach) ++corner_;
    if (corner_ >= path_.size()) return Vector3::zero();
    return Flat(path_[corner_] - from).normalized();
}

bool Autoplayer::CheckStuck(const Vector3& position, bool wantsToMove) {
    float now = Now();
    if (!wantsToMove || Vector3::Distance(Flat(position), Flat(stuckFrom_)) >= stuckDistance) {
        stuckFrom_ = position;
        stuckSince_ = now;
        return false;
    }
    if (now - stuckSince_ < stuckSeconds) return false;
    ++stucks_;
    stuckFrom_ = position;
    stuckSince_ = now;
    sidestep_ = random_.Value() < 0.5f ? -1.0f : 1.0f;
    sidestepUntil_ = now + kSidestepSeconds;
    return true;
}

// --- hands on the controls -------------------------------------------------------------------------

void Autoplayer::Move(VirtualInput& in, Ravozi& hero, const Vector3& worldDirection) {
    Vector3 forward = Flat(hero.transform().forward()).normalized();
    Vector3 right = Flat(hero.transform().right()).normalized();
    in.SetAxis(kHorizontal, Mathf::Clamp(Vector3::Dot(worldDirection, right), -1.0f, 1.0f));
    in.SetAxis(kVertical, Mathf::Clamp(Vector3::Dot(worldDirection, forward), -1.0f, 1.0f));
}

void Autoplayer::Look(VirtualInput& in, Ravozi& hero, const Vector3& point, float yawLead, float pitchLead) {
    const Vector3 eye = Eye(hero);
    const Vector3 view = ViewForward(hero);
    const Vector3 wanted = point - eye;
    const float sensitivity = std::max(0.01f, GameData::mouseSensitivity);

    // Turning: with a follow camera the hero turns at the view's rate and the view turns with him.
    CameraScript* camera = hero.cameraObject.get() ? hero.cameraScript.get() : nullptr;
    const float perUnitYaw = camera ? camera->HorizontalTurn(1.0f) : kHeroTurnPerUnit * sensitivity;
    float yawError = Vector3::SignedAngle(Flat(view), Flat(wanted), Vector3::up()) + yawLead;
    // A camera not taking the mouse (a cut-scene) turns nothing.
    float x = perUnitYaw > 0.0f ? Mathf::Clamp(yawError * kAimGain, -kMaxTurnPerFrame, kMaxTurnPerFrame) / perUnitYaw : 0.0f;
    in.SetAxis(kMouseX, std::fabs(x) < 1e-4f ? 0.0f : x);

    float y = 0.0f;
    if (camera && camera->mouseSettings.mouseLookY) {
        auto pitchOf = [](const Vector3& v) { return std::atan2(v.y, Flat(v).magnitude()) * Mathf::Rad2Deg; };
        float pitchError = pitchOf(wanted) - pitchOf(view) + pitchLead;  // positive: look up
        float perUnitPitch = std::max(0.01f, camera->mouseSettings.mouseSensitivity.y) * sensitivity;
        y = Mathf::Clamp(pitchError * kAimGain, -kMaxTurnPerFrame, kMaxTurnPerFrame) / perUnitPitch;
        if (GameData::invertMouse) y = -y;
    }
    in.SetAxis(kMouseY, std::fabs(y) < 1e-4f ? 0.0f : y);
}

void Autoplayer::Aim(VirtualInput& in, Ravozi& hero, const Vector3& aimPoint, float distance) {
    // While he or the target moves, the line to it swings a little each frame; a player's hand
    // follows the swing rather than chasing where it was (the move reaches the view a frame late).
    const Vector3 wanted = aimPoint - Eye(hero);
    const float yaw = std::atan2(wanted.x, wanted.z) * Mathf::Rad2Deg;
    const float pitch = std::atan2(wanted.y, Flat(wanted).magnitude()) * Mathf::Rad2Deg;
    const uint64_t frame = time().frameCount();
    float yawLead = 0.0f, pitchLead = 0.0f;
    // A jump in the line is a new target, not a swing.
    const float yawSwing = Mathf::DeltaAngle(aimYaw_, yaw), pitchSwing = pitch - aimPitch_;
    if (frame == aimFrame_ + 1 && std::fabs(yawSwing) < kMaxSwing && std::fabs(pitchSwing) < kMaxSwing) {
        yawLead = yawSwing * kLeadFrames;
        pitchLead = pitchSwing * kLeadFrames;
    }
    aimFrame_ = frame, aimYaw_ = yaw, aimPitch_ = pitch;
    Look(in, hero, aimPoint, yawLead, pitchLead);
    const Vector3 view = ViewForward(hero);
    const float error = Vector3::Angle(view, wanted);
    // A far target is small on the screen: the cone narrows with distance.
    const float cone = std::max(kFireCone * 0.5f, std::min(kFireCone * 2.0f, std::atan2(0.6f, distance) * Mathf::Rad2Deg));
    const bool onTarget = error <= cone;
    Hold(in, kFire, onTarget, firing_);
    if (onTarget) ++fireFrames_;
}

Vector3 Autoplayer::Dodge(const Vector3& position, const Vector3& aimPoint, const Vector3& direction) {
    if (Now() >= dodgeUntil_) {
        dodgeSide_ = -dodgeSide_;
        dodgeUntil_ = Now() + random_.Range(kDodgeMinSeconds, kDodgeMaxSeconds);
        ++dodges_;
    }
    const Vector3 toTarget = Flat(aimPoint - position).normalized();
    Vector3 side = Vector3::Cross(Vector3::up(), toTarget) * dodgeSide_;
    if (!Walkable(position, position + side * dodgeProbe)) {
        // A wall or a drop on this side: the other way, for a while.
        dodgeSide_ = -dodgeSide_;
        dodgeUntil_ = Now() + kDodgeMaxSeconds;
        side = -side;
        if (!Walkable(position, position + side * dodgeProbe)) return direction;
    }
    return (side + direction * 0.5f).normalized();
}

bool Autoplayer::Walkable(const Vector3& from, const Vector3& to) const {
    NavigationSystem* nav = world().GetSystem<NavigationSystem>();
    if (nav && nav->mesh()) {
        NavMeshHit edge;
        if (nav->Raycast(from, to, edge)) return false;
    }
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return true;
    RaycastHit hit;
    const Vector3 waist(0.0f, 1.0f, 0.0f);
    const uint32_t mask = GameLayers::kGroundMask | LayerBit(GameLayers::Vehicles);
    return !physics->Linecast(from + waist, to + waist, hit, mask);
}

bool Autoplayer::UnderFire(Ravozi& hero) {
    if (hero.hurtCount() != hurtsSeen_) {
        hurtsSeen_ = hero.hurtCount();
        hurtAt_ = Now();
    }
    return Now() - hurtAt_ < dodgeAfterHurt;
}

SceneObject* Autoplayer::Passerby(Ravozi& hero) {
    if (Now() >= nextPasserby_) {
        nextPasserby_ = Now() + kPasserbySeconds;
        passerby_ = NearestVisibleEnemy(hero, fireRange);
    }
    SceneObject* p = passerby_.get();
    if (p && (!StillATarget(*p) || !Visible(hero, Eye(hero), *p, AimPoint(*p)))) passerby_ = nullptr;
    return passerby_.get();
}

void Autoplayer::Hold(VirtualInput& in, const char* aButton, bool held, bool& state) {
    if (held == state) return;
    state = held;
    if (held) in.SetButtonDown(aButton);
    else in.SetButtonUp(aButton);
}

void Autoplayer::Tap(VirtualInput& in, const char* aButton) {
    // Down and up in one frame still reads as one press.
    in.SetButtonDown(aButton);
    in.SetButtonUp(aButton);
}

void Autoplayer::MaybeSwitchWeapon(VirtualInput& in, Ravozi& hero) {
    if (Now() < nextSwitch_) return;
    nextSwitch_ = Now() + kSwitchSeconds;
    // The slots run from the pistol up to the heavy guns: a loaded one above is the better choice.
    for (size_t slot = static_cast<size_t>(hero.currentSlot()) + 1; slot < hero.weapons.size(); ++slot) {
        const Weapon* w = hero.weapons[slot].get();
        if (w && w->type != "None" && w->ammo > 0) {
            Tap(in, kNextWeapon);
            ++switches_;
            return;
        }
    }
}

void Autoplayer::DeclineWeaponVideo() {
    // The level start waits on the player's answer to the weapon-video offer: this player says no,
    // so a run's course never depends on an advert.
    // Held once found: a search by name walks every object of the world, so it is repeated only
    // after the hierarchy has changed.
    if (!weaponOffer_ && world().hierarchyVersion() != offerLookupVersion_) {
        weaponOffer_ = Ref<SceneObject>(world().Find("videoRewardPlane"));
        offerLookupVersion_ = world().hierarchyVersion();
    }
    SceneObject* offer = weaponOffer_.get();
    auto* ui = InterfaceScript::Current();
    if (!offer || !offer->activeInHierarchy() || !ui) return;
    Log::Info(kLog, "declines the weapon video");
    ui->OnButton("VideoRewardBackButton");
}

void Autoplayer::MaybeUseMedicalKit(VirtualInput& in, Ravozi& hero) {
    // The HUD shows the kits in stock; a player low on health presses the kit key.
    if (Now() < nextKit_ || hero.characterData.healthAsPercentage >= kitBelow) return;
    if (!ArchiveData::HasInstance() || ArchiveData::GetInstance().GetHealthNum() <= 0) return;
    nextKit_ = Now() + kKitPause;
    Tap(in, InterfaceScript::kMedicalKitButton);
    ++kitsUsed_;
    Log::Info(kLog, "medical kit");
}

void Autoplayer::MaybeThrowGrenade(VirtualInput& in, Ravozi& hero, const Vector3& aimPoint, float distance) {
    if (Now() < nextGrenade_ || !hero.explosive || hero.explosive->explosiveData.ammo <= 0) return;
    if (distance < grenadeMin || distance > grenadeMax) return;
    if (EnemiesNear(aimPoint, grenadeGroupRadius) < grenadeGroup) return;
    nextGrenade_ = Now() + grenadePause;
    Tap(in, kThrow);
    ++grenades_;
    Log::Info(kLog, Str("grenade at a group of ", EnemiesNear(aimPoint, grenadeGroupRadius)));
}

}  // namespace rv
