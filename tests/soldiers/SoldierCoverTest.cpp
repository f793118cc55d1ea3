// Cover: which node a soldier takes, when a node is unsafe, that a node has one holder, the leave
// timer, charging without cover, and the wall search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soldiers/Cover.h"
#include "soldiers/CoverFinderScript.h"
#include "soldiers/CoverNodeScript.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/Search.h"
#include "soldiers/SoldierFixture.h"

namespace rv::test {
namespace {

// Tests how a soldier picks, holds and gives up cover, and what it does when there is none. Each
// test builds a fresh SoldierWorld, places nodes or walls, then drives the node, the finder or the
// soldier's behaviour by hand and checks the returned CoverData, the node's occupied flag or the
// behaviour's targetVector. Walls go in before StandOff, because it builds the navigation mesh
// from the boxes added so far. StandOff also leaves the battle switched off, so a test that needs
// a running one sets link.inGame itself. Tests that count seconds disable the agent or the
// soldier, so that movement cannot disturb the timer.
constexpr Vector3 kTargetAt{0.0f, 1.3f, 40.0f};

// A node with a 1.2 m wall a metre in front of it (toward the target): hidden low, seen from above.
CoverNodeScript* Node(SoldierWorld& w, const Vector3& at, float wallHeight = 1.2f, int group = 0) {
    // Dropping the height keeps the wall exactly a metre away along the ground. For a node at (0,
    // 0.5, 20) the wall's centre lands at z = 21.
    Vector3 toTarget = kTargetAt - at;
    toTarget.y = 0.0f;
    const Vector3 wall = at + toTarget.normalized() * 1.0f;
    // Centring the box at half its height stands it on the ground at y = 0, so a 1.2 m wall is
    // centred at 0.6 m. A height of zero leaves the node without a wall.
    if (wallHeight > 0.0f) w.Wall({wall.x, wallHeight * 0.5f, wall.z}, {1.6f, wallHeight, 0.3f});
    SceneObject* o = w.world.CreateObject("Node");
    o->SetTag("Cover");
    o->transform().SetPosition(at);
    auto* n = o->AddComponent<CoverNodeScript>();
    n->coverNodeGroup = group;
    n->SetUp();
    return n;
}

struct SoldierAndTarget {
    BaseScript* soldier;
    CoverFinderScript* finder;
    TargetScript* target;
};

// Call this after the nodes and walls are in place, since it builds the navigation mesh. The
// soldier stands at the origin, and with the battle off it stays idle while a test runs frames, so
// the test decides when it acts.
SoldierAndTarget StandOff(SoldierWorld& w) {
    w.BuildNav();
    w.link.inGame = false;
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    auto* finder = b->gameObject()->GetComponent<CoverFinderScript>();
    // Otherwise the walls that shield the nodes could be taken as cover in their own right.
    finder->shouldUseDynamicCover = false;
    TargetScript* t = w.Target(kTargetAt);
    return {b, finder, t};
}

// --- node choice ------------------------------------------------------------------------------------

TEST(CoverChoice, NearestInRangeNodeWinsAndOutOfRangeOnlyWithoutOne) {
    struct Case {
        const char* what;
        std::vector<Vector3> nodes;
        int expected;  // index, -1 for none
    };
    // Worked through: in the first case the nodes are about 20 m and 32 m from the target, both in
    // range, so the one 8 m from the soldier beats the one 20 m away. In the third they are about
    // 7 m and 4 m from the target, both too close, so the choice falls back to the one nearer the
    // soldier, at 33 m.
    const Case cases[] = {
        // In range means 10 < distance to the target < 50.
        {"two in range: the nearer to the soldier", {{0, 0.5f, 20}, {0, 0.5f, 8}}, 1},
        {"an out-of-range node nearer the soldier loses to one in range", {{0, 0.5f, 35}, {0, 0.5f, 3}}, 1},
        {"only out of range: the nearer one", {{0, 0.5f, 33}, {0, 0.5f, 36}}, 0},
        {"in range first, then a nearer out-of-range one", {{3, 0.5f, 5}, {0, 0.5f, 32}}, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the nodes and walls of one case out of the next.
        SoldierWorld w;
        std::vector<CoverNodeScript*> nodes;
        // Nodes are stored in the order of the case's list, so `expected` indexes both.
        for (const Vector3& p : c.nodes) nodes.push_back(Node(w, p));
        SoldierAndTarget s = StandOff(w);
        CoverData found = s.finder->FindStaticCover(s.target->gameObject(), nullptr);
        if (c.expected < 0) {
            EXPECT_FALSE(found.foundCover) << c.what;
            continue;
        }
        ASSERT_TRUE(found.foundCover) << c.what;
        EXPECT_EQ(found.coverNodeScript.get(), nodes[static_cast<size_t>(c.expected)]) << c.what;
        EXPECT_EQ(found.hidingPosition, nodes[static_cast<size_t>(c.expected)]->GetPosition()) << c.what;
        // The finder remembers its own choice here, and a later search skips nodes close to that
        // position.
        EXPECT_EQ(s.finder->lastCoverPos, found.hidingPosition) << c.what;
    }
}

// The good node is the farthest from the soldier, 25 m against about 15 m and 21 m for the others,
// and all five are in range of the target. It can win only if each of the other four is rejected
// for its own reason.
TEST(CoverChoice, UnusableNodesAreSkipped) {
    SoldierWorld w;
    CoverNodeScript* open = Node(w, {-6, 0.5f, 20}, 0.0f);       // the target sees its hiding spot
    CoverNodeScript* blind = Node(w, {6, 0.5f, 20}, 3.0f);       // it cannot fire over the wall
    CoverNodeScript* taken = Node(w, {-3, 0.5f, 15});
    CoverNodeScript* otherGroup = Node(w, {3, 0.5f, 15}, 1.2f, 2);
    CoverNodeScript* good = Node(w, {0, 0.5f, 25});
    SoldierAndTarget s = StandOff(w);
    taken->setOccupied(true);
    CoverData found = s.finder->FindStaticCover(s.target->gameObject(), nullptr);
    ASSERT_TRUE(found.foundCover);
    EXPECT_EQ(found.coverNodeScript.get(), good);
    (void)open;
    (void)blind;
    (void)otherGroup;
    // Right after using it, the same node is not taken again (within the square root of 10 of it).
    s.finder->lastCoverPos = good->GetPosition() + Vector3{3.0f, 0, 0};
    // The offset of 3.0 m gives a squared distance of 9, under the limit of 10. The good node was
    // the last usable one, so nothing is found.
    EXPECT_FALSE(s.finder->FindStaticCover(s.target->gameObject(), nullptr).foundCover);
    // Here the squared distance is 10.24, just past the limit, so the node counts again.
    s.finder->lastCoverPos = good->GetPosition() + Vector3{3.2f, 0, 0};
    EXPECT_TRUE(s.finder->FindStaticCover(s.target->gameObject(), nullptr).foundCover);
}

// --- advanced-cover safety ------------------------------------------------------------------------

TEST(CoverSafety, AnAdvancedNodeIsUnsafeOnceTheTargetComesWithinHalfItsAngle) {
    // The values crowd around 50 degrees to pin the limit, and exactly 50 still counts as unsafe.
    for (float angle : {30.0f, 49.9f, 50.0f, 50.5f, 70.0f}) {
        SoldierWorld w;
        SceneObject* o = w.world.CreateObject("Node");
        o->transform().SetPosition({0, 0.5f, 0});
        auto* node = o->AddComponent<CoverNodeScript>();
        // Turned off so that the direction set on the next line is the one the check uses.
        node->shouldAutoChooseDirection = false;
        node->advancedCoverDirection = {0, 0, 1};
        node->SetUp();
        const float rad = angle * 3.14159265f / 180.0f;
        const Vector3 dir{std::sin(rad), 0.0f, std::cos(rad)};
        // The line from the target to the node makes `angle` with the cover direction. At 30
        // degrees the target stands 5 m to the -x side and about 8.7 m to the -z side of the sight
        // node.
        const Vector3 target = node->GetSightNodePosition() - dir * 10.0f;
        // A block between them, so only the angle decides.
        w.Wall(node->GetSightNodePosition() - dir * 5.0f, {3, 3, 3});
        EXPECT_EQ(node->CheckForSafety(target), angle > 50.0f) << angle;
    }
}

// --- holding cover -----------------------------------------------------------------------------------

TEST(CoverHolding, ANodeHasOneHolderWhoFreesItOnLeavingAndOnDeath) {
    SoldierWorld w;
    CoverNodeScript* node = Node(w, {0, 0.5f, 12});
    w.BuildNav();
    BaseScript* a = w.Spawn("Soldiers/Soldier_Prefab", {-2, 0, 0});
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {2, 0, 0});
    // With the wall search off, the soldier who loses the node has no other cover to take.
    for (BaseScript* s : {a, b}) s->gameObject()->GetComponent<CoverFinderScript>()->shouldUseDynamicCover = false;
    TargetScript* t = w.Target(kTargetAt);
    w.Frames(1);
    for (BaseScript* s : {a, b}) {
        s->target()->NoticeATarget(*t);
        s->Cycle();
    }
    EXPECT_TRUE(node->isOccupied());
    // Comparing the two results for inequality is an exclusive or: it fails if both hold the node
    // and also if neither does.
    EXPECT_NE(a->currentCoverNodeScript.get() == node, b->currentCoverNodeScript.get() == node) << "exactly one holds it";
    BaseScript* holder = a->currentCoverNodeScript.get() == node ? a : b;
    BaseScript* other = holder == a ? b : a;
    static_cast<Cover*>(holder->combatBehaviour.get())->LeaveCover();
    EXPECT_FALSE(node->isOccupied());
    // The second soldier needs a new cycle to look again, and finds the node now that its holder
    // has left.
    other->Cycle();
    EXPECT_EQ(other->currentCoverNodeScript.get(), node);
    other->health()->Damage(1000.0f, 5, 0, false);
    EXPECT_FALSE(node->isOccupied()) << "a dead soldier holds nothing";
}

TEST(CoverHolding, ASoldierThatNeverArrivesGivesUpAfterFourTimesTheStay) {
    SoldierWorld w;
    CoverNodeScript* node = Node(w, {0, 0.5f, 12});
    SoldierAndTarget s = StandOff(w);
    w.link.inGame = true;
    // Equal minimum and maximum make the stay exactly 2 s, whatever the random draw. The cover
    // behaviour has its own pair, set below once a frame has run.
    s.soldier->minTimeInCover = s.soldier->maxTimeInCover = 2.0f;
    w.Frames(1);
    s.soldier->target()->NoticeATarget(*s.target);
    auto* cover = static_cast<Cover*>(s.soldier->combatBehaviour.get());
    cover->minTimeInCover = cover->maxTimeInCover = 2.0f;
    // Held in place: it never gets to its node.
    s.soldier->Cycle();
    // The agent goes off after the cycle that takes the cover, so the soldier holds the node but
    // cannot walk to it.
    s.soldier->nav()->SetAgentEnabled(false);
    // Only the cover's own timer runs from here.
    s.soldier->SetEnabled(false);
    ASSERT_EQ(s.soldier->currentCoverNodeScript.get(), node);
    EXPECT_TRUE(cover->leaveTimerRunning()) << "timed from taking the cover, not from arriving";
    w.Seconds(6.5f);
    EXPECT_TRUE(node->isOccupied()) << "2 s of stay at a quarter per second lasts 8 s";
    // This brings the total to 9 s, past the 8 s limit, while the check above at 6.5 s fell short
    // of it.
    w.Seconds(2.5f);
    EXPECT_FALSE(node->isOccupied());
    EXPECT_FALSE(s.soldier->currentCoverNodeScript);
}

TEST(CoverHolding, ANewCoverRestartsTheLeaveTimerSoTheOldOneCannotEndIt) {
    SoldierWorld w;
    CoverNodeScript* first = Node(w, {-4, 0.5f, 12});
    CoverNodeScript* second = Node(w, {4, 0.5f, 12});
    SoldierAndTarget s = StandOff(w);
    w.link.inGame = true;
    w.Frames(1);
    auto* cover = static_cast<Cover*>(s.soldier->combatBehaviour.get());
    // Only the cover's own timer runs.
    s.soldier->SetEnabled(false);
    s.soldier->target()->SetEnabled(false);
    cover->SetCover(first->GetPosition(), first->GetSightNodePosition(), false, first);
    cover->SetTimeToLeaveCover(1.0f);
    // Half of the first timer is used up, so if it survived the change of cover it would run out
    // early in the 3 s that follow.
    w.Seconds(0.5f);
    cover->LeaveCover();
    cover->SetCover(second->GetPosition(), second->GetSightNodePosition(), false, second);
    cover->SetTimeToLeaveCover(30.0f);
    w.Seconds(3.0f);
    EXPECT_TRUE(second->isOccupied());
    EXPECT_FALSE(first->isOccupied());
    // After 3 s at full rate 27 s are left, or 29.25 s at the quarter rate used before arrival, so
    // the bound holds either way.
    EXPECT_GT(cover->leaveCoverTimeLeft(), 25.0f);
}

TEST(CoverHolding, WithoutCoverTheSoldierChargesAfterThreeSecondsAndStopsClose) {
    SoldierWorld w;
    SoldierAndTarget s = StandOff(w);
    w.link.inGame = true;
    w.Frames(1);
    s.soldier->target()->NoticeATarget(*s.target);
    auto* cover = static_cast<Cover*>(s.soldier->combatBehaviour.get());
    const Vector3 start = s.soldier->transform().position();
    // Without the agent the soldier stays at `start`, which lets the checks compare positions
    // exactly.
    s.soldier->nav()->SetAgentEnabled(false);
    w.Seconds(2.9f);
    cover->AICycle();
    EXPECT_EQ(cover->targetVector, start) << "still looking for cover";
    // The total is now 3.1 s, just over the three seconds spent looking for cover.
    w.Seconds(0.2f);
    cover->AICycle();
    EXPECT_EQ(cover->targetVector, s.target->Position());
    // Within reach and in sight it holds where it is.
    s.target->transform().SetPosition(start + Vector3{0, 1.3f, 4.0f});
    cover->AICycle();
    EXPECT_EQ(cover->targetVector, s.soldier->transform().position());
}

// The search records the node as the last cover, which would normally bar it from the next search.
// Leaving with shouldFireFromCover false must lift that bar, or a soldier that never used its
// cover could not return to it.
TEST(CoverHolding, LeavingWithoutFiringFromCoverLetsTheSameNodeBeChosenAgain) {
    SoldierWorld w;
    CoverNodeScript* node = Node(w, {0, 0.5f, 12});
    SoldierAndTarget s = StandOff(w);
    w.Frames(1);
    auto* cover = static_cast<Cover*>(s.soldier->combatBehaviour.get());
    CoverData found = s.finder->FindStaticCover(s.target->gameObject(), nullptr);
    ASSERT_EQ(found.coverNodeScript.get(), node);
    cover->SetCover(found.hidingPosition, found.firingPosition, false, node);
    s.soldier->shouldFireFromCover = false;
    cover->LeaveCover();
    EXPECT_EQ(s.finder->FindStaticCover(s.target->gameObject(), nullptr).coverNodeScript.get(), node);
}

// --- the wall search ----------------------------------------------------------------------------------

TEST(DynamicCover, FindsAWallWithinFifteenMetresAndNoFarther) {
    for (float wallAt : {10.0f, 20.0f}) {
        SoldierWorld w;
        // A wall across the way to the target, seen end-on by the side rays.
        w.Wall({wallAt, 0.6f, 0}, {0.5f, 1.2f, 6.0f});
        SoldierAndTarget s = StandOff(w);
        s.finder->shouldUseDynamicCover = true;
        w.Frames(1);
        // The target position is passed in, so the search looks along +x, and the target StandOff
        // placed at z = 40 plays no part.
        CoverData c = s.finder->FindDynamicCover({40.0f, 1.3f, 0.0f}, nullptr);
        EXPECT_EQ(c.foundCover, wallAt < 15.0f) << wallAt;
        EXPECT_LE(s.finder->lastDynamicCasts(), CoverFinderScript::kMaxDynamicCasts);
        if (c.foundCover) {
            EXPECT_TRUE(c.isDynamicCover);
            // For the wall at 10 m the near face is at 9.75, half the 0.5 m thickness before its
            // centre, so the hiding spot is at x = 8.75.
            EXPECT_NEAR(c.hidingPosition.x, wallAt - 0.25f - 1.0f, 0.05f) << "a metre back from the wall";
        }
    }
}

// One small crate is the sole cover, so a refused spot leaves no substitute. StandOff turned
// shouldUseDynamicCover off, yet a direct call to FindDynamicCover still searches.
TEST(DynamicCover, ASpotInUseIsNotTakenTwice) {
    SoldierWorld w;
    w.Wall({8, 0.6f, 0}, {0.5f, 1.2f, 0.5f});
    SoldierAndTarget s = StandOff(w);
    w.Frames(1);
    CoverData c = s.finder->FindDynamicCover({40.0f, 1.3f, 0.0f}, nullptr);
    ASSERT_TRUE(c.foundCover);
    // Spots are registered by firing position, not hiding position, and the same value must be
    // passed to free them.
    w.registry->AddACoverSpot(c.firingPosition);
    EXPECT_FALSE(s.finder->FindDynamicCover({40.0f, 1.3f, 0.0f}, nullptr).foundCover);
    w.registry->RemoveACoverSpot(c.firingPosition);
    EXPECT_TRUE(s.finder->FindDynamicCover({40.0f, 1.3f, 0.0f}, nullptr).foundCover);
}

// --- searching --------------------------------------------------------------------------------------

TEST(Searching, ASearchHeadsForTheTargetFromItsFirstCycle) {
    SoldierWorld w;
    SoldierAndTarget s = StandOff(w);
    w.Frames(1);
    auto* search = s.soldier->AddBehaviour<Search>();
    search->AICycle();
    // Its own position as the goal means standing still.
    EXPECT_EQ(search->targetVector, s.soldier->transform().position()) << "no target: stays";
    s.soldier->SetMyTarget(s.target->gameObject(), nullptr);
    // The agent may still be far along an old path; the search does not keep walking it.
    s.soldier->nav()->SetDestination({-30, 0, -30});
    search->AICycle();
    EXPECT_EQ(search->targetVector, s.target->Position());
}

}  // namespace
}  // namespace rv::test
