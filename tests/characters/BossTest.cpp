// Boss marker parsing, the stage content checks, stage advance as health falls (and none past
// the last stage), hits ignored before the trigger, jump heights, and a fight to the boss's death
// through the shipped stage template.
#include "characters/CharacterBossInput.h"
#include "characters/CharacterMotor.h"
#include "characters/HeroFixture.h"
#include "platform/core/ContentError.h"

namespace rv::test {
namespace {

using S = CharacterBossInput::States;

// Both parsers work on object names alone, so these cases need no world or boss.
TEST(BossMarkers, ActionWordsAndThresholds) {
    struct Case {
        const char* name;
        int k;
        const char* word;
    };
    // The word depends on the marker number as well as the name. "Dummy12Wait" asked for as marker
    // 1 gives nothing, although its name starts with "Dummy1"; a plain prefix check would hand
    // marker 12's action to marker 1. "HeavyAttack" shortens to "Attack" while "SpawnEnemies"
    // stays whole, so cutting at the last capital letter would not do either.
    for (const Case& c : {Case{"Dummy1Move", 1, "Move"}, Case{"Dummy2HeavyAttack", 2, "Attack"}, Case{"Dummy10Taunt", 10, "Taunt"},
                          Case{"Dummy12Wait", 1, ""}, Case{"Marker", 1, ""}, Case{"Dummy3SpawnEnemies", 3, "SpawnEnemies"}})
        EXPECT_EQ(CharacterBossInput::ActionWord(c.name, c.k), c.word) << c.name;
    EXPECT_FLOAT_EQ(*CharacterBossInput::ThresholdOf("StageSwitchHealth60"), 60.0f);
    EXPECT_FLOAT_EQ(*CharacterBossInput::ThresholdOf("StageSwitchHealth12.5"), 12.5f);
    // A missing or non-numeric suffix yields no value rather than 0. The difference matters
    // because "StageSwitchHealth0" is a valid threshold, used by several stages below.
    EXPECT_FALSE(CharacterBossInput::ThresholdOf("StageSwitchHealth"));
    EXPECT_FALSE(CharacterBossInput::ThresholdOf("StageSwitchHealthHalf"));
    EXPECT_FALSE(CharacterBossInput::ThresholdOf("Dummy1Move"));
    EXPECT_EQ(CharacterBossInput::StagePath(3, 2), "BossMission3/BossDummies/Stage2");
}

// Holds a hero and an empty stage tree for mission 1. A test adds its stages first and spawns the
// boss afterwards, because the stage content is checked during the spawn.
class BossArena : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::godMode = true;  // the hero stands and takes the boss's fire
        hero = w.Hero({0, 0, -30});
        ASSERT_NE(hero, nullptr);
        root = w.world.CreateObject("BossMission1");
        dummies = w.world.CreateObject("BossDummies", root);
    }
    // Markers and threshold are plain child objects whose names carry the meaning. Passing null
    // for the threshold leaves that child out, which is how a faulty stage is built.
    SceneObject* Stage(int n, std::vector<std::pair<std::string, Vector3>> markers, const char* threshold) {
        SceneObject* s = w.world.CreateObject("Stage" + std::to_string(n), dummies);
        for (auto& [name, at] : markers) w.world.CreateObject(name, s)->transform().SetPosition(at);
        if (threshold) w.world.CreateObject(threshold, s);
        return s;
    }
    // Lets a ContentError from the stage check pass through to the test. In that case, or when no
    // boss is made, ai stays null.
    Boss* SpawnBoss() {
        Boss* b = w.Spawn<Boss>("EnemyJuggernaut", {0, 0, 0});
        if (b) ai = b->gameObject()->GetComponent<CharacterBossInput>();
        return b;
    }
    // Writes the health directly, so no hit is counted and Damage is not involved. With a maximum
    // of 900, 20 percent becomes 180.
    void HealthTo(Boss* b, float percent) { b->characterData.health = b->characterData.maxHealth * percent / 100.0f; }

    HeroWorld w;
    Ravozi* hero = nullptr;
    SceneObject* root = nullptr;
    SceneObject* dummies = nullptr;
    CharacterBossInput* ai = nullptr;
};

TEST_F(BossArena, AStageWithoutItsThresholdIsAContentError) {
    Stage(1, {{"Dummy1Attack", {0, 0.5f, 0}}}, "StageSwitchHealth50");
    Stage(2, {{"Dummy1Attack", {0, 0.5f, 0}}}, nullptr);
    try {
        SpawnBoss();
        // FAIL records the failure and returns from the test. It is reached only when the spawn
        // did not throw.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // The message has to name both the full path of the stage and the missing marker,
        // otherwise nobody could find the faulty stage among several.
        EXPECT_NE(std::string(e.what()).find("BossMission1/BossDummies/Stage2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("StageSwitchHealth"), std::string::npos) << e.what();
    }
}

TEST_F(BossArena, AnUnknownActionIsAContentError) {
    // The threshold is present and valid, which leaves the word "Dance" as the one fault in this
    // stage.
    Stage(1, {{"Dummy1Dance", {0, 0.5f, 0}}}, "StageSwitchHealth50");
    EXPECT_THROW(SpawnBoss(), ContentError);
}

TEST_F(BossArena, HitsBeforeTheTriggerChangeNothing) {
    Stage(1, {{"Dummy1Attack", {0, 0.5f, 0}}}, "StageSwitchHealth0");
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    ProjectileData shot;
    shot.damage = 100.0f;
    HitData hit;
    // A hit that the boss survives also returns false, as the template fight below shows. The
    // result alone therefore cannot prove that the hit was ignored; the unchanged health and hit
    // count do.
    EXPECT_FALSE(boss->Damage(shot, hit));
    EXPECT_FLOAT_EQ(boss->characterData.health, 900.0f);
    EXPECT_EQ(boss->bossData.amountOfHitsTaken, 0);
    w.Frames(3);
    EXPECT_EQ(ai->state, S::IDLE) << "the AI waits for the trigger too";
}

TEST_F(BossArena, StagesAdvanceAsHealthFallsAndTheLastStageKeepsItsScript) {
    Stage(1, {{"Dummy1Attack", {0, 0.5f, 0}}}, "StageSwitchHealth50");
    Stage(2, {{"Dummy1Attack", {0, 0.5f, 0}}, {"Dummy2Taunt", {0, 0.5f, 0}}}, "StageSwitchHealth30");
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossData.amountOfStages, 2);
    // This flag is the trigger. Until it is set the AI stays in IDLE and hits have no effect.
    boss->bossData.active = true;
    w.Frames(2);
    EXPECT_EQ(ai->state, S::ATTACK);
    // Since the health is set without a hit, the change of stage has to come from the frame update
    // comparing health with the threshold. Indices start at 0, so stage 1 here is "Stage2", the
    // last one. Its own threshold of 30 is also passed at 20 percent, but there is no further
    // stage to go to.
    HealthTo(boss, 20.0f);  // below both thresholds
    w.Frames(2);
    EXPECT_EQ(boss->bossData.currentStage, 1);
    EXPECT_EQ(ai->state, S::ATTACK);
    // 5.3 seconds outlast one marker but not two: the index goes from 0 to 1 here, and from 1 back
    // to 0 after the second wait.
    RunSeconds(w.world, 5.3, 0.02f);
    EXPECT_EQ(boss->bossData.currentDummy, 1) << "the last stage must not restart at its first marker";
    EXPECT_EQ(ai->state, S::TAUNT);
    RunSeconds(w.world, 5.3, 0.02f);
    EXPECT_EQ(boss->bossData.currentDummy, 0) << "past the last marker the stage starts again";
}

TEST_F(BossArena, ALowerTargetAsksForNoJump) {
    Stage(1, {{"Dummy1Move", {0, 0.5f, 10}}}, "StageSwitchHealth0");
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    // The boss stands at height 0 and no frame is run, so the jump height comes straight from
    // SetState and the target. A target 6 below gives 0, and one 4 above gives 6, more than the
    // rise itself. The second call must also replace the 0 left by the first.
    boss->bossData.targetPosition = {0, -6, 10};
    ai->SetState("Move");
    CharacterMotor* motor = boss->characterMotor.get();
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 0.0f);
    boss->bossData.targetPosition = {0, 4, 10};
    ai->SetState("Move");
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 6.0f);
}

TEST_F(BossArena, AFightThroughTheShippedTemplateEndsInTheBossesDeath) {
    // The fixture's own tree has the same name as the script loaded next, so it must go first.
    // After this root and dummies no longer point to live objects, and Stage() cannot be used in
    // this test.
    w.world.DestroyImmediate(root);
    SceneObject* script = Loader::LoadTemplate(w.world, "Bosses/BossMissionStages_Prefab");
    ASSERT_NE(script, nullptr);
    // The boss finds its stages by path, and for mission 1 that path starts with "BossMission1".
    script->SetName("BossMission1");
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    // Kept because the Boss component is gone after the death while its object is still there to
    // be asked.
    SceneObject* body = boss->gameObject();
    EXPECT_EQ(boss->bossData.amountOfStages, 3);
    boss->bossData.active = true;
    w.Frames(2);
    EXPECT_EQ(ai->state, S::MOVE);
    RunSeconds(w.world, 3.0, 0.02f);
    EXPECT_GT(boss->transform().position().z, 3.0f) << "walks to its first marker";

    ProjectileData shot;
    shot.strength = 0.5f;
    HitData hit;
    hit.position = boss->transform().position();
    for (int expectedStage : {1, 2}) {
        // Set again on each pass, because the first pass ends with 20 in it. That pass goes from
        // 900 to 550 and then 530, so the first threshold lies between 58.9 and 61.1 percent. The
        // second pass starts at 530 and leaves 180, which is 20 percent.
        shot.damage = 350.0f;  // 900 -> 550 (61%), -> 200 (22%)
        EXPECT_FALSE(boss->Damage(shot, hit));
        if (expectedStage == 1) {
            EXPECT_EQ(boss->bossData.currentStage, 0) << "61% is above the first threshold";
            shot.damage = 20.0f;  // 530: 58.9%
            boss->Damage(shot, hit);
        }
        w.Frames(2);
        EXPECT_EQ(boss->bossData.currentStage, expectedStage);
        RunSeconds(w.world, 1.0, 0.02f);
    }
    EXPECT_GT(boss->bossData.amountOfHitsTaken, 0);
    shot.damage = 1000.0f;
    // True is returned for the killing hit alone. The second shot comes before the next frame,
    // while the component still exists, and must not count as another kill: one entry in targets
    // is expected.
    EXPECT_TRUE(boss->Damage(shot, hit));
    EXPECT_FALSE(boss->Damage(shot, hit));
    w.Frames(1);
    ASSERT_EQ(w.targets.size(), 1u);
    EXPECT_EQ(w.targets[0].first, "EnemyJuggernaut");
    EXPECT_EQ(w.targets[0].second, 2000);
    EXPECT_EQ(body->GetComponent<Boss>(), nullptr);
    // The dead body stays under the holder for a while and counts as a child until it is removed.
    RunSeconds(w.world, 5.5, 0.02f);
    EXPECT_EQ(CharacterManager::characterHolder->transform().childCount(), 1) << "only the hero is left";
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

TEST_F(BossArena, AnObstacleAheadMakesAJumpWithAPositiveHeight) {
    Stage(1, {{"Dummy1Move", {0, 0.5f, 12}}}, "StageSwitchHealth0");
    // The crate is 1.5 high and its near face is at z = 1.75, between the boss and its marker at z
    // = 12.
    w.Wall("Crate", {0, 0.75f, 2.0f}, {3, 1.5f, 0.5f});
    Boss* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    boss->bossData.active = true;
    CharacterMotor* motor = boss->characterMotor.get();
    bool jumped = false;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        w.Frames(1);
        // The request may last for a single frame, so it is looked at after every frame and
        // remembered.
        jumped = jumped || ai->jump;
        highest = std::max(highest, boss->transform().position().y);
        // std::max(highest, NaN) returns highest, so a NaN position would vanish from the result
        // without this check. The loop stops at the first bad value.
        ASSERT_TRUE(std::isfinite(motor->jumping.baseHeight));
        ASSERT_TRUE(std::isfinite(boss->transform().position().y));
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(highest, 1.5f) << "over the crate";
    EXPECT_GT(boss->transform().position().z, 6.0f) << "and on towards the marker";
}

}  // namespace
}  // namespace rv::test
