// The shipped soldier templates: their parts, hit boxes and sides, and a first fight between an
// enemy soldier and an assistant that ends in one death, reported once.
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/Layers.h"
#include "soldiers/GunScript.h"
#include "soldiers/HitBox.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/SoldierFixture.h"

namespace rv::test {
namespace {

// Checks the shipped soldier templates, first part by part and then in a live fight. The
// parameterised test spawns each template and compares its layer, team, gun, melee flag and hit
// boxes with a TemplateCase row, so a new template needs a new row in the list of values. The
// other tests spawn soldiers into a SoldierWorld, let frames run and read the outcome from the
// fake battle link, the registry or the soldiers themselves. Ids tie these together: a soldier's
// target id is stamped on its gun and comes back as the shooter in a kill report.
struct TemplateCase {
    const char* path;
    int layer;
    int team;
    bool hasGun;
    bool melee;
};

class SoldierTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(SoldierTemplates, CarryTheirPartsAndHitBoxes) {
    const TemplateCase c = GetParam();
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn(c.path, {0, 0, 0});
    ASSERT_TRUE(b);
    SceneObject* o = b->gameObject();
    EXPECT_EQ(o->layer(), c.layer);
    ASSERT_TRUE(b->target());
    EXPECT_EQ(b->target()->myTeamID, c.team);
    EXPECT_NE(b->target()->GetUniqueID(), 0);
    EXPECT_TRUE(b->health());
    EXPECT_TRUE(b->nav() && b->nav()->agent());
    EXPECT_EQ(b->gun() != nullptr, c.hasGun);
    EXPECT_EQ(b->canMelee, c.melee);
    float head = 0, torso = 0;
    int limbs = 0, heads = 0;
    for (HitBox* h : o->GetComponentsInChildren<HitBox>()) {
        EXPECT_EQ(h->gameObject()->layer(), c.layer) << h->gameObject()->name();
        EXPECT_EQ(h->health(), b->health());
        if (h->isHead) {
            ++heads;
            // A box that is not the head is sorted by its multiplier: exactly 1 is the torso, and
            // anything else has to be a limb at 0.5. With no torso box, `torso` stays 0 and the
            // check after the loop fails.
            head = h->damageMultiplyer;
        } else if (h->damageMultiplyer == 1.0f) {
            torso = h->damageMultiplyer;
        } else {
            EXPECT_FLOAT_EQ(h->damageMultiplyer, 0.5f);
            ++limbs;
        }
    }
    EXPECT_EQ(heads, 1);
    EXPECT_FLOAT_EQ(head, 2.0f);
    EXPECT_FLOAT_EQ(torso, 1.0f);
    EXPECT_EQ(limbs, 4);
    w.Frames(2);
    // The gun stamps the soldier's own id, never the hero's 0.
    if (GunScript* g = b->gun()) {
        EXPECT_EQ(g->targetId, b->target()->GetUniqueID());
    }
    EXPECT_TRUE(b->currentBehaviour) << "an idle soldier keeps a behaviour";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoldierTemplates,
                         ::testing::Values(TemplateCase{"Soldiers/Soldier_Prefab", GameLayers::NPC, 1, true, false},
                                           TemplateCase{"Soldiers/SoldierZombie_Prefab", GameLayers::NPC, 1, false, true},
                                           TemplateCase{"Soldiers/SoldierAssistant_Prefab", GameLayers::NPCGood, 0, true, false}));

TEST(SoldierIds, EverySoldierHasItsOwnNonZeroId) {
    SoldierWorld w;
    w.BuildNav();
    std::set<int> ids;
    // A set drops duplicates, so six entries from six soldiers prove the ids differ.
    for (int i = 0; i < 6; ++i) ids.insert(w.Spawn("Soldiers/Soldier_Prefab", {static_cast<float>(i * 2), 0, 0})->target()->GetUniqueID());
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(SoldierFight, AnEnemyAndAnAssistantFightUntilOneFallsAndItIsReportedOnce) {
    SoldierWorld w(3);
    w.BuildNav();
    BaseScript* enemy = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 12}, 180.0f);
    BaseScript* ally = w.Spawn("Soldiers/SoldierAssistant_Prefab", {0, 0, -12}, 0.0f);
    // These references turn false once their soldier is destroyed, which is how the loop below
    // notices a death.
    Ref<BaseScript> e(enemy), a(ally);
    // Both ids are read now because the fallen soldier can no longer be asked after the fight.
    const int enemyId = enemy->target()->GetUniqueID();
    const int allyId = ally->target()->GetUniqueID();
    int frames = 0;
    // The cap is 7200 frames, or 120 s at 60 steps a second, so a fight that stalls fails instead
    // of hanging.
    while (e && a && frames < 60 * 120) {
        w.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(!e || !a) << "nobody fell in two minutes";
    // Another second of frames gives a repeated report time to show up before the counts are
    // checked.
    w.Frames(60);
    ASSERT_EQ(w.link.kills.size(), 1u);
    ASSERT_EQ(w.link.deaths.size(), 1u);
    // The killer is the other soldier, never counted as the hero.
    EXPECT_EQ(w.link.kills[0].shooter, e ? enemyId : allyId);
    // If the enemy still stands, the assistant of team 0 fell; otherwise it was the enemy of team
    // 1.
    EXPECT_EQ(w.link.deaths[0].team, e ? 0 : 1);
    // The fallen soldier left the registry.
    for (const auto& entry : w.registry->targets()) EXPECT_NE(entry.id, e ? allyId : enemyId);
}

TEST(SoldierFight, WithoutARunningBattleSoldiersStayIdle) {
    SoldierWorld w;
    w.BuildNav();
    // Set before the soldiers spawn, so they do not get a single frame of running battle.
    w.link.inGame = false;
    BaseScript* enemy = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 8}, 180.0f);
    w.Spawn("Soldiers/SoldierAssistant_Prefab", {0, 0, -8}, 0.0f);
    const Vector3 start = enemy->transform().position();
    w.Seconds(5.0f);
    EXPECT_FALSE(enemy->engaging);
    EXPECT_EQ(enemy->gun()->shotsFired(), 0);
    EXPECT_LT((enemy->transform().position() - start).magnitude(), 0.01f);
}

}  // namespace
}  // namespace rv::test
