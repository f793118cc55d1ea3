// The soldier's brain: which behaviour it keeps, what it sees and hears, how overrides hand back,
// melee timing and the parkour link choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/nav/NavAgent.h"
#include "soldiers/CustomAIBehaviour.h"
#include "soldiers/Dodge.h"
#include "soldiers/GunScript.h"
#include "soldiers/InvestigateSound.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/RunAwayFromGrenade.h"
#include "soldiers/SoldierFixture.h"
#include "soldiers/Stagger.h"
#include "soldiers/TacticalNavLink.h"
#include "soldiers/ThrowGrenade.h"

namespace rv::test {
namespace {

// Returns a std::string, so EXPECT_EQ against a literal compares the text and not two pointers. An
// empty reference gives "none", which the table below also uses as an expected result.
std::string Kind(const Ref<CustomAIBehaviour>& b) { return b ? b->typeName() : "none"; }

// --- behaviour choice -------------------------------------------------------------------------------

struct ChoiceCase {
    BaseScript::AIType type;
    BaseScript::IdleBehaviour idle;
    // True calls StartEngage after the zero-length step; false leaves the soldier on whatever that
    // step chose.
    bool engaging;
    const char* expected;
};

class BehaviourChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BehaviourChoice, TypeAndStateGiveTheCurrentBehaviour) {
    const ChoiceCase c = GetParam();
    SoldierWorld w;
    w.BuildNav();
    // Cleared before the spawn, as in the other tests that set up the brain's state by hand; the
    // zombie test sets it again just before it calls Cycle.
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    b->myAIType = c.type;
    b->myIdleBehaviour = c.idle;
    w.Frames(1);  // Start makes the defaults
    // A step of no length: no time passes, yet it makes the idle behaviour current, which
    // KilledBehavioursLeaveNoSlotHoldingThem depends on too.
    b->FrameStep(0.0f);
    // No target stands in this world, so the combat behaviour has to follow from the engaged state
    // alone. The result is read with no further step, so StartEngage itself must switch the
    // current behaviour.
    if (c.engaging) b->StartEngage();
    EXPECT_EQ(Kind(b->currentBehaviour), c.expected);
}

// The same Tactical soldier with Wander gives "Cover" when engaged and "Wander" when not, so
// combat outranks idle. Custom with Custom leaves both choices empty and ends at "none".
INSTANTIATE_TEST_SUITE_P(
    Table, BehaviourChoice,
    ::testing::Values(ChoiceCase{BaseScript::AIType::Berserker, BaseScript::IdleBehaviour::Wander, true, "ChargeTarget"},
                      ChoiceCase{BaseScript::AIType::Tactical, BaseScript::IdleBehaviour::Wander, true, "Cover"},
                      ChoiceCase{BaseScript::AIType::Skirmish, BaseScript::IdleBehaviour::Wander, true, "Skirmish"},
                      // A custom type without an order keeps its idle behaviour while engaged.
                      ChoiceCase{BaseScript::AIType::Custom, BaseScript::IdleBehaviour::Patrol, true, "Patrol"},
                      ChoiceCase{BaseScript::AIType::Custom, BaseScript::IdleBehaviour::Custom, true, "none"},
                      ChoiceCase{BaseScript::AIType::Tactical, BaseScript::IdleBehaviour::Search, false, "Search"},
                      ChoiceCase{BaseScript::AIType::Tactical, BaseScript::IdleBehaviour::Patrol, false, "Patrol"},
                      ChoiceCase{BaseScript::AIType::Tactical, BaseScript::IdleBehaviour::Wander, false, "Wander"},
                      ChoiceCase{BaseScript::AIType::Tactical, BaseScript::IdleBehaviour::MoveToTransform, false, "MoveToTransform"}));

TEST(BehaviourChoice, AnOrderedTacticalBehaviourWinsOverCombatAndIdle) {
    SoldierWorld w;
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(1);
    // Engaging first fills the combat slot beside the idle one, so the order below has to beat
    // both.
    b->StartEngage();
    auto* order = b->AddBehaviour<Dodge>();
    b->SetTacticalBehaviour(order);
    EXPECT_EQ(b->currentBehaviour.get(), order);
    // Ending it drops it from every slot and hands back to the combat behaviour.
    order->KillBehaviour();
    // After the kill the order's pointer is not used again; the test looks at the slots instead.
    EXPECT_FALSE(b->tacticalBehaviour);
    EXPECT_EQ(Kind(b->currentBehaviour), "Cover");
}

TEST(BehaviourChoice, IdleSpeedAboveRunSpeedIsCappedAtRunSpeed) {
    SoldierWorld w;
    w.BuildNav();
    // With the lifecycle suspended, the component can be added and its fields set before its
    // start-up code sees them. ResumeLifecycle then runs that code, which does the capping and
    // squaring checked below; setting the speeds after it would come too late.
    w.world.SuspendLifecycle();
    SceneObject* o = w.world.CreateObject("Soldier");
    auto* b = o->AddComponent<BaseScript>();
    b->idleSpeed = 9.0f;
    b->runSpeed = 5.0f;
    w.world.ResumeLifecycle(o);
    EXPECT_FLOAT_EQ(b->idleSpeed, 5.0f);
    // Melee and sprint reaches are squared once, at creation.
    EXPECT_FLOAT_EQ(b->meleeRange, 4.0f);
    // 625 is 25 squared, as the 4 above is 2 squared. Code that reads either field must compare it
    // with a squared distance, and must not square it again.
    EXPECT_FLOAT_EQ(b->distFromTargetToSprint, 625.0f);
}

// --- perception ----------------------------------------------------------------------------------------

struct SightCase {
    const char* what;
    float angle;     // degrees off the eye's forward
    float distance;  // metres
    bool wall;
    // Given in metres for reading; the test squares it before handing it to the target script.
    // 9999 stands for no practical limit.
    float maxNotice;  // metres
    bool noticed;
};

class Perception : public ::testing::TestWithParam<SightCase> {};

TEST_P(Perception, SeesWithinItsFieldOfViewRangeAndClearLine) {
    const SightCase c = GetParam();
    SoldierWorld w;
    // The wall goes up before BuildNav. It is 3 m high and centred at 1.5 m, so it reaches from
    // the ground to above eye level, and at z = 4 it stands between the soldier and a target 10 m
    // ahead.
    if (c.wall) w.Wall({0, 1.5f, 4}, {30, 3, 0.5f});
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    // The field holds a squared distance. A reach of 20 becomes 400, so 19.9 m (396.01) is noticed
    // and 20.1 m (404.01) is not.
    b->target()->maxDistToNoticeTarget = c.maxNotice * c.maxNotice;
    const Vector3 eye = b->target()->EyePosition();
    const float rad = c.angle * 3.14159265f / 180.0f;
    // Placed from the eye and not from the feet, so that angle and distance are exact. An angle of
    // 0 lies along +z, and 180 gives z = -10 behind the soldier.
    TargetScript* hero = w.Target(eye + Vector3{std::sin(rad), 0.0f, std::cos(rad)} * c.distance);
    w.Frames(1);
    // False keeps the field of view in force; LookingAroundSeesBehind passes true and finds a
    // target this call would miss.
    b->target()->CheckForLOSAwareness(false);
    EXPECT_EQ(b->engaging, c.noticed) << c.what;
    EXPECT_EQ(b->target()->targetIDs.size(), c.noticed ? 1u : 0u) << c.what;
    if (c.noticed) {
        EXPECT_EQ(b->targetTransform.get(), hero->gameObject()) << c.what;
    }
}

// The half angle is 65 degrees and its edge is outside: 64.9 is seen and 65.0 is not. Changing the
// comparison to include the edge would break the second row.
INSTANTIATE_TEST_SUITE_P(Table, Perception,
                         ::testing::Values(SightCase{"inside the half angle", 64.9f, 10, false, 9999, true},
                                           SightCase{"on the half angle", 65.0f, 10, false, 9999, false},
                                           SightCase{"behind", 180.0f, 10, false, 9999, false},
                                           SightCase{"within reach", 0.0f, 19.9f, false, 20, true},
                                           SightCase{"beyond reach", 0.0f, 20.1f, false, 20, false},
                                           SightCase{"behind a wall", 0.0f, 10, true, 9999, false}));

TEST(Perception, LookingAroundSeesBehind) {
    SoldierWorld w;
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    // The same place as the "behind" row of the table, 180 degrees off at 10 m, so the argument to
    // the look is what makes the difference.
    w.Target(b->target()->EyePosition() + Vector3{0, 0, -10});
    w.Frames(1);
    b->target()->CheckForLOSAwareness(true);
    EXPECT_TRUE(b->engaging);
}

TEST(Perception, AHiddenTargetIsForgottenOnlyAfterMovingMoreThan35Metres) {
    for (float moved : {34.0f, 36.0f}) {
        SoldierWorld w;
        w.Wall({0, 1.5f, 5}, {60, 3, 0.5f});
        w.BuildNav();
        w.link.inGame = false;
        BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
        // In front of the wall, whose near face is at z = 4.75, so the first look finds it and the
        // soldier engages.
        TargetScript* hero = w.Target({0, 1.7f, 3});
        w.Frames(1);
        b->target()->CheckForLOSAwareness(false);
        ASSERT_TRUE(b->engaging);
        // Gone behind the wall, then on along it.
        hero->transform().SetPosition({moved, 1.7f, 8});
        // The remembered place is set by hand so that the distance moved is exactly 34 or 36 m
        // along x. The wall still hides the target there: the line from the soldier to x = 36, z =
        // 8 crosses z = 5 at x = 22.5, inside the wall's 30 m half width.
        b->target()->lastKnownTargetPositions[0] = {0, 1.7f, 8};
        b->target()->CheckIfWeStillHaveAwareness();
        // Hidden at 34 m from the remembered place it is still held as a target; at 36 m it is
        // dropped and the soldier disengages.
        EXPECT_EQ(b->engaging, moved < 35.0f) << moved;
    }
}

TEST(Perception, ASoundInRadiusStartsAnInvestigationOnceInItsCooldown) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    const Vector3 noise{0, 0, 15};
    // The noise is 15 m from the spawn point, so a radius of 14.9 just misses the soldier and 15.1
    // just reaches it.
    w.registry->CreateSound(noise, 14.9f);
    w.Seconds(0.3f);
    EXPECT_NE(Kind(b->currentBehaviour), "InvestigateSound") << "out of the sound's radius";
    w.registry->CreateSound(noise, 15.1f);
    w.Seconds(0.3f);
    EXPECT_EQ(Kind(b->currentBehaviour), "InvestigateSound");
    EXPECT_EQ(b->lastHeardNoisePos, noise);
    EXPECT_FLOAT_EQ(b->GetAgent()->speed, b->alertSpeed);
    // Within the cooldown a new sound changes nothing.
    const Vector3 other{10, 0, 0};
    // Only 10 m away with a radius of 50, so distance cannot be why it is ignored; the cooldown
    // is.
    w.registry->CreateSound(other, 50.0f);
    w.Seconds(0.3f);
    EXPECT_EQ(b->lastHeardNoisePos, noise);
    // Long enough for the cooldown to run out, after which the very same sound is taken up.
    w.Seconds(15.0f);
    w.registry->CreateSound(other, 50.0f);
    w.Seconds(0.3f);
    EXPECT_EQ(b->lastHeardNoisePos, other);
}

TEST(Perception, ADeadTargetLeavesTheRegistryAndNobodyKeepsIt) {
    SoldierWorld w;
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    BaseScript* ally = w.Spawn("Soldiers/SoldierAssistant_Prefab", {0, 0, 10}, 180.0f);
    w.Frames(1);
    b->target()->CheckForLOSAwareness(false);
    ASSERT_TRUE(b->engaging);
    // Read before the damage, since the dead soldier's components must not be relied on
    // afterwards.
    const int allyId = ally->target()->GetUniqueID();
    ally->health()->Damage(1000.0f, b->target()->GetUniqueID(), 0, false);
    for (const auto& e : w.registry->targets()) EXPECT_NE(e.id, allyId);
    // Death clears the registry at once, but this soldier lets go of its target in its own
    // awareness check.
    b->target()->CheckIfWeStillHaveAwareness();
    EXPECT_FALSE(b->engaging);
    EXPECT_TRUE(b->target()->listOfCurrentlyNoticedTargets.empty());
}

// --- overrides --------------------------------------------------------------------------------------

// After an override ends, however it ends, the agent walks again and a behaviour is current.
void ExpectHandedBack(SoldierWorld& w, BaseScript* b, const char* what) {
    // Two frames give the brain time to choose its next behaviour. The checks hold for an override
    // that ran out and for one that was killed, so a new override should pass both ways.
    w.Frames(2);
    EXPECT_TRUE(b->nav()->enabled()) << what;
    EXPECT_TRUE(b->currentBehaviour) << what;
    EXPECT_FALSE(b->usingOverrideBehaviour) << what;
    EXPECT_TRUE(b->canOverrideBehaviour) << what;
    EXPECT_FALSE(b->isStaggered) << what;
    EXPECT_FALSE(b->isDodging) << what;
}

TEST(Overrides, StaggerThatEndsOrIsCutShortRestoresTheAgent) {
    for (bool cut : {false, true}) {
        SoldierWorld w;
        w.BuildNav();
        BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
        w.Frames(2);
        b->StaggerAgent();
        w.Frames(2);
        ASSERT_EQ(Kind(b->currentBehaviour), "Stagger");
        // The agent is off during the stagger, so both ways out have to switch it on again.
        EXPECT_FALSE(b->nav()->enabled());
        // The cut goes through the general kill, not the stagger's own timer. The other branch
        // waits a tenth of a second beyond staggerTime so that frame rounding does not matter.
        if (cut) b->KillOverrideBehaviour();
        else w.Seconds(b->staggerTime + 0.1f);
        ExpectHandedBack(w, b, cut ? "cut stagger" : "stagger");
    }
}

TEST(Overrides, GrenadeThrowThatEndsOrIsCutShortRestoresTheAgentAndDropsAHeldGrenade) {
    for (bool cut : {false, true}) {
        SoldierWorld w;
        w.BuildNav();
        BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
        w.Frames(2);
        b->ThrowGrenade("Soldiers/SoldierGrenade_Prefab", {0, 0, 12}, nullptr, b->target()->GetUniqueID());
        // Checked without a frame in between: the throw becomes current within the call itself.
        ASSERT_EQ(Kind(b->currentBehaviour), "ThrowGrenade");
        // A throw borrows the stagger flag, so ending it must clear that flag as well, which
        // ExpectHandedBack checks.
        EXPECT_TRUE(b->isStaggered);
        EXPECT_FALSE(b->nav()->enabled());
        if (cut) b->KillOverrideBehaviour();
        else w.Seconds(b->grenadeDelay + b->remainingAnimDelay + 0.1f);
        ExpectHandedBack(w, b, cut ? "cut throw" : "throw");
    }
}

TEST(Overrides, ADodgeEndsOnArrivalNotBeforeItMoves) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    const Vector3 start = b->transform().position();
    b->SetOverrideBehaviour(b->GetNewBehaviour(BaseScript::AIBehaviour::Dodging), true);
    // Runs a brain cycle now, which starts the dodge without waiting for the next scheduled one.
    b->Cycle();
    ASSERT_TRUE(b->isDodging);
    w.Frames(2);
    // Guards against taking the first frames, when the agent has hardly moved, for an arrival.
    EXPECT_TRUE(b->isDodging) << "still on its way";
    int frames = 0;
    // The limit of 120 frames is two seconds at 60 frames a second; a dodge that never ends fails
    // the check below and does not hang the test.
    while (b->isDodging && frames < 120) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(b->isDodging);
    EXPECT_GT((b->transform().position() - start).magnitude(), 1.5f) << "it side-stepped";
    ExpectHandedBack(w, b, "dodge");
}

TEST(Overrides, ADodgeThatCannotArriveEndsOnItsTimeOut) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    auto* dodge = static_cast<Dodge*>(b->GetNewBehaviour(BaseScript::AIBehaviour::Dodging));
    b->SetOverrideBehaviour(dodge, true);
    b->Cycle();
    ASSERT_TRUE(b->isDodging);
    // Held in place: it never gets there.
    b->nav()->SetAgentEnabled(false);
    w.Seconds(dodge->maxDodgeTime() + 0.1f);
    // Switched on again by the test because the test switched it off; ExpectHandedBack wants a
    // running agent.
    b->nav()->SetAgentEnabled(true);
    EXPECT_FALSE(b->isDodging);
    ExpectHandedBack(w, b, "timed-out dodge");
}

TEST(Overrides, GrenadeFlightGivesUpAfterThreeSecondsOfGameTime) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    SceneObject* grenade = w.world.CreateObject("Grenade");
    grenade->transform().SetPosition({1, 0, 1});
    // The soldier starts about 1.4 m from the grenade, so getting 30 m clear in three seconds
    // would take over 9 m/s. Time, not distance, is meant to end this flight.
    b->WarnOfGrenade(*grenade, 30.0f);
    ASSERT_EQ(Kind(b->currentBehaviour), "RunAwayFromGrenade");
    EXPECT_FALSE(b->canOverrideBehaviour);
    auto* run = static_cast<RunAwayFromGrenade*>(b->currentBehaviour.get());
    w.Seconds(1.0f);
    // The give-up time runs in seconds, not in brain cycles.
    EXPECT_NEAR(run->giveUpTime(), 2.0f, 0.05f);
    // Makes 3.5 s in all, past the limit. The behaviour may be gone after this, so the pointer to
    // it is not used again.
    w.Seconds(2.5f);
    EXPECT_NE(Kind(b->currentBehaviour), "RunAwayFromGrenade");
    ExpectHandedBack(w, b, "grenade flight");
}

TEST(Overrides, AnInvestigationEndsOnceTheSoldierEngages) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    // Told of the sound directly, so no radius or registry is involved.
    b->HearSound({0, 0, 20});
    w.Seconds(0.2f);
    ASSERT_EQ(Kind(b->currentBehaviour), "InvestigateSound");
    w.Target({0, 1.7f, 10});
    b->target()->CheckForLOSAwareness(false);
    ASSERT_TRUE(b->engaging);
    // The investigation has to notice the engagement by itself, so it gets half a second to end.
    w.Seconds(0.5f);
    EXPECT_EQ(Kind(b->currentBehaviour), "Cover");
    ExpectHandedBack(w, b, "investigation");
}

TEST(Overrides, KilledBehavioursLeaveNoSlotHoldingThem) {
    SoldierWorld w;
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(1);
    // Kept as a raw pointer so that its address can be compared after the kill; it is not
    // dereferenced then.
    CustomAIBehaviour* idle = b->idleBehaviour.get();
    b->FrameStep(0.0f);
    ASSERT_EQ(b->currentBehaviour.get(), idle);
    idle->KillBehaviour();
    EXPECT_FALSE(b->idleBehaviour);
    EXPECT_NE(b->currentBehaviour.get(), idle);
    CustomAIBehaviour* combat = b->combatBehaviour.get();
    // Puts one behaviour into two slots, and makes it current as well. The kill must clear all
    // three, and with the idle behaviour already gone nothing is left to fall back on, so the
    // current one ends up empty.
    b->SetTacticalBehaviour(combat);
    combat->KillBehaviour();
    EXPECT_FALSE(b->combatBehaviour);
    EXPECT_FALSE(b->tacticalBehaviour);
    EXPECT_FALSE(b->currentBehaviour);
}

// --- melee -----------------------------------------------------------------------------------------

TEST(Melee, AZombieStrikesAFifthOfASecondAfterStartingOnlyIfTheTargetIsStillInReach) {
    for (bool stepsBack : {false, true}) {
        SoldierWorld w;
        w.BuildNav();
        w.link.inGame = false;
        BaseScript* zombie = w.Spawn("Soldiers/SoldierZombie_Prefab", {0, 0, 0});
        // Just inside the 2 m reach (1.9 squared is 3.61, under the 4 of meleeRange), and turned
        // to face the zombie.
        BaseScript* victim = w.Spawn("Soldiers/SoldierAssistant_Prefab", {0, 0, 1.9f}, 180.0f);
        w.Frames(1);
        // From here the world runs no more frames; the zombie is stepped by hand, so the time
        // since the strike began is known exactly.
        w.link.inGame = true;
        zombie->target()->NoticeATarget(*victim->target());
        ASSERT_TRUE(zombie->targetTransform);
        zombie->Cycle();
        ASSERT_TRUE(zombie->isMeleeing);
        EXPECT_FLOAT_EQ(zombie->GetAgent()->speed, 0.0f);
        const float before = victim->health()->health + victim->health()->shields;
        if (stepsBack) {
            // The agent is switched off before the move so that it cannot interfere with the new
            // position, which at 3 m is out of reach.
            victim->nav()->SetAgentEnabled(false);
            victim->transform().SetPosition({0, 0, 3.0f});
        }
        // 0.15 s is short of the 0.2 s strike time; the later step of 0.1 s brings the total to
        // 0.25 s and passes it.
        zombie->FrameStep(0.15f);
        zombie->Cycle();  // the next brain cycle keeps it still
        EXPECT_FLOAT_EQ(zombie->GetAgent()->speed, 0.0f);
        EXPECT_FLOAT_EQ(victim->health()->health + victim->health()->shields, before) << "not yet";
        zombie->FrameStep(0.1f);
        const float after = victim->health()->health + victim->health()->shields;
        // Reach is judged when the blow lands, not when it starts: the victim who stepped back
        // loses nothing.
        EXPECT_FLOAT_EQ(after, stepsBack ? before : before - zombie->meleeDamage);
    }
}

// --- parkour ---------------------------------------------------------------------------------------

TEST(Parkour, OnlyALinkWithinReachIsTaken) {
    SoldierWorld w;
    w.BuildNav();
    SceneObject* near = w.world.CreateObject("Near");
    near->transform().SetPosition({2.5f, 0, 0});
    auto* nearLink = near->AddComponent<TacticalNavLink>();
    SceneObject* far = w.world.CreateObject("Far");
    far->transform().SetPosition({10, 0, 0});
    auto* farLink = far->AddComponent<TacticalNavLink>();
    w.Frames(1);
    EXPECT_EQ(w.registry->GetClosestParkourLink({0, 0, 0}), nearLink);
    EXPECT_EQ(w.registry->GetClosestParkourLink({9, 0, 0}), farLink);
    // From x = 6 the near link is 3.5 m away and the far one 4 m, so neither qualifies and the
    // answer is null. From x = 9 the far link is 1 m away and wins.
    EXPECT_EQ(w.registry->GetClosestParkourLink({6, 0, 0}), nullptr) << "both beyond 3 m";
}

TEST(Parkour, AMoveMarksTheSoldierInParkourUntilItEnds) {
    SoldierWorld w;
    w.BuildNav();
    SceneObject* o = w.world.CreateObject("Link");
    o->transform().SetPosition({1, 0, 0});
    // The link stands 1 m from the soldier, inside the 3 m reach, and leads 3 m along z.
    o->AddComponent<TacticalNavLink>()->destination = {1, 0, 3};
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    w.Frames(2);
    b->SetOverrideBehaviour(b->GetNewBehaviour(BaseScript::AIBehaviour::Parkour), true);
    // Set as soon as the override is, with no brain cycle needed, unlike the dodge tests, which
    // call Cycle first.
    EXPECT_TRUE(b->inParkour);
    EXPECT_FALSE(b->canOverrideBehaviour);
    w.Seconds(1.5f);
    EXPECT_FALSE(b->inParkour);
    ExpectHandedBack(w, b, "parkour");
}

}  // namespace
}  // namespace rv::test
