#pragma once
// Plays the hero for tests and demos through the virtual input layer only, as a player with a
// mouse and keyboard would: picks the nearest living target of the mission, walks there along the
// navigation mesh, turns and pitches the view onto it, fires, throws grenades into groups,
// switches to a better weapon, walks to a health pick-up when hurt, and jumps or re-plans when
// stuck. Decisions use its own seeded random source, never the wall clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class Character;
class FieldTable;
class Ravozi;
class SceneObject;
class VirtualInput;

class Autoplayer : public Component {
public:
    int32_t seed = 7;
    float fireRange = 55.0f;          // opens fire on a visible target within this distance
    float engageDistance = 32.0f;     // walks no closer to a visible target than this
    float peekRange = 45.0f;          // a hidden target nearer than this is looked for from the side
    float retreatBelow = 0.5f;        // with less health than this share ...
    float retreatDistance = 28.0f;    // ... he backs away from a target this close
    float barrelDistance = 12.0f;     // exploding props are shot from further away
    float vehicleDistance = 20.0f;    // ... and vehicles from further still
    float selfDefenceRange = 18.0f;   // a visible enemy this close is fought before the mission target
    float grenadeMin = 9.0f;          // grenades are thrown at groups between these distances
    float grenadeMax = 28.0f;
    int32_t grenadeGroup = 3;         // ... of at least this many enemies
    float grenadeGroupRadius = 6.0f;  // ... standing this close to the one aimed at
    float grenadePause = 4.0f;        // seconds between two throws
    float healBelow = 0.35f;          // health share under which a health pick-up is fetched
    float kitBelow = 0.25f;           // health share under which a medical kit is used
    float healReach = 45.0f;          // ... when one lies within this distance
    float lootReach = 22.0f;          // cash and other finds this close are picked up between fights
    float lootSeconds = 8.0f;         // ... and given up when not reached in this time
    float stuckSeconds = 1.5f;        // wanting to move this long with less than stuckDistance made
    float stuckDistance = 0.4f;
    float repathSeconds = 1.0f;
    float dodgeAfterHurt = 2.0f;      // shot at within this many seconds, he keeps stepping sideways
    float bossDistance = 20.0f;       // a boss is fought from no nearer than this
    float dodgeProbe = 1.5f;          // metres of walkable ground wanted on the side he steps to
    float giveUpSeconds = 30.0f;      // a target neither seen nor got nearer to this long is left

    static void DescribeFields(FieldTable& f);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // What it is doing, for tests and the log.
    SceneObject* target() const { return target_.get(); }
    int32_t shotsHeld() const { return fireFrames_; }
    int32_t grenadesThrown() const { return grenades_; }
    int32_t weaponSwitches() const { return switches_; }
    int32_t stuckEvents() const { return stucks_; }
    int32_t jumps() const { return jumps_; }
    int32_t healthTrips() const { return healthTrips_; }
    int32_t kitsUsed() const { return kitsUsed_; }
    int32_t lootTrips() const { return lootTrips_; }
    int32_t dodges() const { return dodges_; }
    int32_t givenUp() const { return static_cast<int32_t>(givenUp_.size()); }
    int32_t shotsOnTheWay() const { return runningShots_; }

    // Whether an entity reported as `aType` counts for the mission target `aTarget` (a group name
    // such as "Enemy" or one type such as "RedBarrel").
    static bool CountsFor(const std::string& aType, const std::string& aTarget);

private:
    enum class Goal { None, MissionTarget, SelfDefence, Health, Loot, Explore };

    VirtualInput* Input() const;
    void Idle(VirtualInput& in);
    void DeclineWeaponVideo();
    void ChooseTarget(Ravozi& hero);
    SceneObject* NearestMissionTarget(Ravozi& hero, const Vector3& from) const;
    bool StillATarget(SceneObject& anObject) const;
    bool LastMissionTarget(SceneObject& anObject) const;
    SceneObject* NearestVisibleEnemy(Ravozi& hero, float range, bool withBosses = true) const;
    SceneObject* NearestHealth(const Vector3& from, float reach) const;
    SceneObject* NearestLoot(const Vector3& from, float reach) const;
    SceneObject* NearestUnvisitedPost(const Vector3& from) const;
    Vector3 AimPoint(SceneObject& anObject) const;
    bool Visible(Ravozi& hero, const Vector3& eye, SceneObject& anObject, const Vector3& aimPoint) const;
    Vector3 Eye(Ravozi& hero) const;
    // Of `count` spots on a ring round `centre`, the cheapest that can be reached and sees the target.
    template <typename Reachable, typename Cost>
    bool BestSpotOnRing(Ravozi& hero, const Vector3& eyeOffset, SceneObject& aTarget, const Vector3& aimPoint, const Vector3& centre, float radius,
                        int count, Reachable reachable, Cost cost, Vector3& out) const;
    bool FindVantage(Ravozi& hero, const Vector3& eye, SceneObject& aTarget, const Vector3& aimPoint, Vector3& out) const;
    // A spot on a ring round the target, `nearest` metres away or a little more, that sees it and
    // can be walked to; the one nearest the hero.
    bool FindStandOff(Ravozi& hero, const Vector3& eye, SceneObject& aTarget, const Vector3& aimPoint, float nearest, Vector3& out) const;
    Vector3 ViewForward(Ravozi& hero) const;
    void Plan(const Vector3& from, const Vector3& to);
    Vector3 Steer(const Vector3& from);
    void Look(VirtualInput& in, Ravozi& hero, const Vector3& point, float yawLead = 0.0f, float pitchLead = 0.0f);
    void Move(VirtualInput& in, Ravozi& hero, const Vector3& worldDirection);
    void Hold(VirtualInput& in, const char* aButton, bool held, bool& state);
    void Tap(VirtualInput& in, const char* aButton);
    bool CheckStuck(const Vector3& position, bool wantsToMove);
    void MaybeSwitchWeapon(VirtualInput& in, Ravozi& hero);
    void MaybeThrowGrenade(VirtualInput& in, Ravozi& hero, const Vector3& aimPoint, float distance);
    void MaybeUseMedicalKit(VirtualInput& in, Ravozi& hero);
    bool BossFightOn() const;
    bool UnderFire(Ravozi& hero);
    Vector3 Dodge(const Vector3& position, const Vector3& aimPoint, const Vector3& direction);
    bool Walkable(const Vector3& from, const Vector3& to) const;
    SceneObject* Passerby(Ravozi& hero);
    void Aim(VirtualInput& in, Ravozi& hero, const Vector3& aimPoint, float distance);
    bool GivenUp(const SceneObject& anObject) const;
    bool GiveUpOnUnreachable(SceneObject& aTarget, float distance, bool engaging);
    int EnemiesNear(const Vector3& point, float radius) const;
    float Now() const;

    Random random_{7};
    Ref<SceneObject> target_;
    Goal goal_ = Goal::None;
    std::vector<Ref<SceneObject>> visited_;
    std::vector<Ref<SceneObject>> givenUp_;  // pick-ups and targets he could not get to
    Ref<SceneObject> pursued_;
    float pursuedSince_ = 0.0f;  // when he last got on towards it
    float pursuedNearest_ = 0.0f;
    float lootUntil_ = 0.0f;
    std::vector<Vector3> path_;
    size_t corner_ = 0;
    Vector3 pathGoal_;
    float nextPlan_ = 0.0f;
    float nextVantage_ = 0.0f;
    bool hasVantage_ = false;
    Vector3 vantage_;
    float nextChoice_ = 0.0f;
    float nextSwitch_ = 0.0f;
    float nextGrenade_ = 0.0f;
    float nextKit_ = 0.0f;
    Vector3 stuckFrom_;
    float stuckSince_ = 0.0f;
    float sidestepUntil_ = 0.0f;
    float sidestep_ = 0.0f;
    bool firing_ = false;
    bool active_ = false;
    int32_t fireFrames_ = 0;
    int32_t grenades_ = 0;
    int32_t switches_ = 0;
    int32_t stucks_ = 0;
    int32_t jumps_ = 0;
    int32_t healthTrips_ = 0;
    int32_t kitsUsed_ = 0;
    int32_t lootTrips_ = 0;
    int32_t dodges_ = 0;
    int32_t runningShots_ = 0;
    uint32_t hurtsSeen_ = 0;
    float hurtAt_ = -1000.0f;
    float dodgeSide_ = 1.0f;
    float dodgeUntil_ = 0.0f;
    uint64_t aimFrame_ = 0;  // the frame of the last aim and the line to the target then
    float aimYaw_ = 0.0f;
    float aimPitch_ = 0.0f;
    Ref<SceneObject> weaponOffer_;  // the weapon-video offer, once found
    uint64_t offerLookupVersion_ = UINT64_MAX;  // the hierarchy version of the last search
    Ref<SceneObject> passerby_;  // an enemy shot at while walking somewhere else
    float nextPasserby_ = 0.0f;
};

}  // namespace rv
