// The enemy's command: a captain chosen among the soldiers at the attack's start sends the others
// to flank and to suppress; the orders end when the defended area is clear; a fallen or removed
// captain frees the command for a new one.
#include "missions/CaptainScript.h"
#include "missions/CommandCenter.h"
#include "missions/FlankingRoute.h"
#include "missions/FormationFollower.h"
#include "soldiers/HealthScript.h"
#include "soldiers/SoldierFixture.h"

namespace rv::test {
namespace {

// Sets up three soldiers at the attack's start and a command centre that watches an area of radius
// 10 around the origin. A target at z 2 is inside it, while -30 and -35 are outside. Tests drive
// the centre by calling Check directly.
class SquadCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.BuildNav();
        // Puts the soldiers at x -2, 0 and 2, close together around the attack's start.
        for (int i = 0; i < 3; ++i) soldiers.push_back(s.Spawn("Soldiers/Soldier_Prefab", {-2.0f + 2.0f * i, 0, 30}, 180));
        for (BaseScript* b : soldiers) ASSERT_NE(b, nullptr);
        SceneObject* o = s.world.CreateObject("Squads");
        centre = o->AddComponent<CommandCenter>();
        centre->attackingStartingPos = {0, 0, 30};
        centre->defendingStartingPos = {0, 0, 0};
        centre->targetAreaRadius = 10.0f;
        centre->commandAreaRadius = 8.0f;
        centre->suppressingPositions = {{0, 1, 10}};
        SceneObject* r = s.world.CreateObject("FlankWest", o);
        // The route hangs below the centre's own object. With one route and one suppressing
        // position, there is work for one soldier of each kind.
        r->AddComponent<FlankingRoute>()->route = {{-20, 0, 20}, {-20, 0, 0}};
        s.Frames(2);
    }
    // A soldier without a FormationFollower counts as having no order. The pointers are plain, so
    // do not count after a soldier's object has been destroyed.
    int Flanking() const {
        int n = 0;
        for (BaseScript* b : soldiers)
            if (auto* f = b->gameObject()->GetComponent<FormationFollower>(); f && f->flanking()) ++n;
        return n;
    }
    int Suppressing() const {
        int n = 0;
        for (BaseScript* b : soldiers)
            if (auto* f = b->gameObject()->GetComponent<FormationFollower>(); f && f->suppressing()) ++n;
        return n;
    }

    SoldierWorld s;
    std::vector<BaseScript*> soldiers;
    CommandCenter* centre = nullptr;
};

TEST_F(SquadCommandTest, NoOrdersWhileTheDefendedAreaIsEmpty) {
    s.Target({0, 0, -30});
    centre->Check();
    EXPECT_FALSE(centre->currentlyCommanding);
    EXPECT_EQ(Flanking() + Suppressing(), 0);
}

TEST_F(SquadCommandTest, TheCaptainSendsOneToFlankAndOneToSuppress) {
    s.Target({0, 0, 2});
    centre->Check();
    ASSERT_TRUE(centre->currentlyCommanding);
    ASSERT_TRUE(centre->currentCaptain);
    // One of the three soldiers becomes captain, which leaves two members, one for each order.
    EXPECT_EQ(centre->currentCaptain->squadMembers.size(), 2u);
    EXPECT_EQ(Flanking(), 1);
    EXPECT_EQ(Suppressing(), 1);
}

TEST_F(SquadCommandTest, OrdersEndWhenTheAreaIsClear) {
    TargetScript* hero = s.Target({0, 0, 2});
    centre->Check();
    ASSERT_TRUE(centre->currentlyCommanding);
    hero->transform().SetPosition({0, 0, -35});
    s.Frames(1);
    centre->Check();
    EXPECT_FALSE(centre->currentlyCommanding);
    // The followers drop their orders a frame after the command ends, so they are counted only
    // then.
    s.Frames(1);
    EXPECT_EQ(Flanking() + Suppressing(), 0);
}

TEST_F(SquadCommandTest, AFallenCaptainIsReplacedAndARemovedOneIsNotReached) {
    s.Target({0, 0, 2});
    centre->Check();
    CaptainScript* first = centre->currentCaptain.get();
    ASSERT_NE(first, nullptr);
    // Far more damage than a soldier can take, but his object stays in the world, unlike the
    // removal further down.
    first->gameObject()->GetComponent<HealthScript>()->Damage(100000.0f, 0, 0, false);
    s.Frames(1);
    centre->Check();  // the fallen captain lets go
    EXPECT_FALSE(centre->currentlyCommanding);
    centre->Check();  // and a living soldier takes over
    ASSERT_TRUE(centre->currentlyCommanding);
    CaptainScript* second = centre->currentCaptain.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    s.world.Destroy(second->gameObject());
    s.Frames(1);
    // The reference reads as empty once the object is destroyed, before Check has run. The Check
    // after it only ends the command and does not choose the third soldier in the same call.
    EXPECT_FALSE(centre->currentCaptain);
    centre->Check();  // a removed captain is only noticed, never used
    EXPECT_FALSE(centre->currentlyCommanding);
}

}  // namespace
}  // namespace rv::test
