// The battle controller: the level table, where enemies appear, how a battle ends, which kills
// count, the reward and its doubling, and what a battle leaves behind when it goes.
#include "missions/GameControllerCopy.h"

#include "core/BattleMode.h"
#include "characters/CharacterBattle.h"
#include "missions/BattleFixture.h"
#include "support/ScopedPart.h"
#include "support/AdvertFakes.h"

namespace rv::test {

namespace {

using Statu = GameControllerCopy::GameStatu;

// Checks the battle controller on two levels: its static rule functions are called directly with
// tables of numbers, and whole battles are played in a BattleWorld. There a test sets up the
// controller, lets game time pass with Seconds or Frames, reports deaths through KillOne and reads
// the outcome from the controller, the fake screen and the static game data. Most battles first
// run 10.5 s, because the first wave appears after ten. The world's destructor resets the shared
// statics, so one battle does not leak into the next test.
TEST(BattleRules, LevelTable) {
    struct Case {
        int level, enemies, atOnce;
        float health;
    };
    // The rows fit 6 + level / 2 enemies in whole numbers, capped at 26: level 21 gives 16 and
    // level 60 stays at 26. The extra health is level - 1, kept between 0 and 20. The levels
    // around each step and cap are the ones worth keeping here.
    const Case cases[] = {{0, 6, 4, 0},   {1, 6, 5, 0},    {2, 7, 6, 1},    {3, 7, 6, 2},   {9, 10, 6, 8},
                          {10, 11, 7, 9}, {21, 16, 7, 20}, {30, 21, 7, 20}, {40, 26, 7, 20}, {60, 26, 7, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameControllerCopy::EnemiesCount(c.level, 6, 26), c.enemies) << "level " << c.level;
        EXPECT_EQ(GameControllerCopy::EachPerEnemy(c.level), c.atOnce) << "level " << c.level;
        EXPECT_EQ(GameControllerCopy::EnemyHealth(c.level), c.health) << "level " << c.level;
    }
}

TEST(BattleRules, SpawnPointsAreUsedEvenlyFromARandomStart) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random random(static_cast<uint64_t>(seed));
        std::vector<int32_t> counts(3, 0);
        // A first wave of five, then one more when an enemy dies.
        std::vector<int> first = GameControllerCopy::ChooseSpawnPoints(counts, 5, random);
        // Passes the same counts again, so the second choice has to take the first wave into
        // account. Six enemies over three points must come to two each, whichever point the random
        // start picks.
        std::vector<int> second = GameControllerCopy::ChooseSpawnPoints(counts, 1, random);
        EXPECT_EQ(first.size(), 5u);
        EXPECT_EQ(second.size(), 1u);
        EXPECT_EQ(counts, (std::vector<int32_t>{2, 2, 2})) << "seed " << seed;
    }
    Random random(3);
    std::vector<int32_t> starts(4, 0);
    for (int seed = 0; seed < 40; ++seed) {
        // Fresh counts in each round leave the random start as the only thing that decides which
        // point is chosen.
        std::vector<int32_t> counts(4, 0);
        ++starts[static_cast<size_t>(GameControllerCopy::ChooseSpawnPoints(counts, 1, random)[0])];
    }
    for (int32_t s : starts) EXPECT_GT(s, 0) << "every point can be the first";
}

TEST(BattleRules, NoSpawnPointsMeansNoEnemiesRatherThanALoop) {
    Random random(1);
    std::vector<int32_t> none;
    EXPECT_TRUE(GameControllerCopy::ChooseSpawnPoints(none, 5, random).empty());
    // One point that has already been used seven times, not two points. Earlier use must not rule
    // it out, so both enemies get index 0.
    std::vector<int32_t> one(1, 7);
    EXPECT_EQ(GameControllerCopy::ChooseSpawnPoints(one, 2, random), (std::vector<int>{0, 0}));
}

TEST(BattleRules, EndStateTable) {
    struct Case {
        int deaths, generated, total;
        bool fail;
        int timeLeft;
        Statu expected;
        const char* what;
    };
    // A win needs deaths to reach the level's total, not just the number generated so far: 5 of 5
    // with a total of 6 is no win. It is judged before the hero's loss and the clock, which is why
    // the third row succeeds although fail is set.
    const Case cases[] = {
        {6, 6, 6, false, 1, Statu::SUCCESS, "the last enemy dies with 1 s left"},
        {6, 6, 6, false, 0, Statu::SUCCESS, "the last enemy dies as the clock reaches 0"},
        {6, 6, 6, true, 10, Statu::SUCCESS, "a win is judged before the hero's loss"},
        {5, 5, 6, false, 0, Statu::FAILD, "the clock runs out with nobody alive but one still to come"},
        {3, 5, 6, true, 40, Statu::FAILD, "the hero is lost"},
        {3, 5, 6, false, 40, Statu::INGAME, "the battle goes on"},
        {5, 6, 6, false, 40, Statu::INGAME, "one enemy still alive"},
        {0, 0, 0, false, 40, Statu::SUCCESS, "a level without enemies"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameControllerCopy::Judge(c.deaths, c.generated, c.total, c.fail, c.timeLeft), c.expected) << c.what;
}

TEST(BattleRules, ModeNames) {
    // The same strings serve as keys for the stored map levels read further down, so changing one
    // would separate it from its saved progress.
    EXPECT_STREQ(GameControllerCopy::ModeName(false), "JianMieMode");
    EXPECT_STREQ(GameControllerCopy::ModeName(true), "ZombieMode");
}

TEST(GameControllerCopyTest, TheFirstWaveComesAfterTenSecondsAndTheNextEnemyWhenOneDies) {
    BattleWorld b(3, 1);
    b.Frames(2);
    EXPECT_EQ(GameControllerCopy::instance.get(), b.battle);
    EXPECT_EQ(SoldierBattleLink::Current(), b.battle);
    EXPECT_TRUE(BattleMode::Active());
    EXPECT_EQ(b.battle->CurState(), Statu::INGAME);
    EXPECT_TRUE(b.battle->IsInGame());
    EXPECT_EQ(b.battle->GetTotalEnemy(), 6);
    // Level 1 stands for six enemies, five at once and no extra health, so exactly one enemy is
    // left to follow the first wave.
    EXPECT_EQ(b.battle->eachPerEnemy, 5);
    EXPECT_EQ(b.battle->EnemyHealthAdd(), 0.0f);
    ASSERT_TRUE(Scripts::hammer) << "the hero is built at the spawn point";

    // Together with the two frames above this stops short of ten seconds; the next second crosses
    // the mark.
    b.Seconds(9.5f);
    EXPECT_TRUE(b.Enemies().empty());
    b.Seconds(1.0f);
    EXPECT_EQ(b.Enemies().size(), 5u);
    EXPECT_EQ(b.battle->LivePeople(), 5);
    b.KillOne();
    EXPECT_EQ(b.Enemies().size(), 6u);
    // Five from the first wave and one replacement, spread evenly over three points.
    EXPECT_EQ(b.battle->unusedT, (std::vector<int32_t>{2, 2, 2}));
    // Nobody beyond the level's six.
    b.KillOne();
    EXPECT_EQ(b.Enemies().size(), 6u);
    // Counts down by deaths, not by spawns: six in total less the two killed.
    EXPECT_EQ(b.battle->GetRemainEnemy(), 4);
}

TEST(GameControllerCopyTest, EnemiesAndAssistantsTakeTheLevelsExtraHealth) {
    BattleWorld b(2, 9);
    SceneObject* helper = b.world.CreateObject("Assistant");
    auto* helperHealth = helper->AddComponent<HealthScript>();
    helper->SetActive(false);
    b.battle->playerAssitObject = Ref<SceneObject>(helper);  // the second one is left out
    b.Seconds(10.5f);
    // Level 9 gives 6 + 9 / 2 = 10 enemies, six of them in the first wave, each with 8 extra
    // health on top of the template's 100.
    EXPECT_EQ(b.battle->GetTotalEnemy(), 10);
    ASSERT_EQ(b.Enemies().size(), 6u);
    for (SceneObject* e : b.Enemies()) {
        const HealthScript* health = e->GetComponent<HealthScript>();
        EXPECT_EQ(health->health, 108.0f);
        EXPECT_EQ(health->maxHealth, 100.0f) << "the bar reads health against the maximum plus the level's extra";
    }
    EXPECT_TRUE(helper->activeSelf());
    EXPECT_EQ(helperHealth->health, 108.0f);
    EXPECT_EQ(helper->transform().position(), Vector3(2, 0, 3));
}

TEST(GameControllerCopyTest, OnlyTheHerosKillsCountAndAHeadShotOnlyAsAHeadShot) {
    BattleWorld b;
    b.Seconds(10.5f);
    b.KillOne(false);
    b.KillOne(true);
    b.KillOne(false, 7);  // another soldier's kill
    // Of the three deaths only the first raises this counter: the second goes to headShotNum and
    // the third has shooter 7 instead of 0. The death counter still takes all three, since each
    // was reported for side 1, and the streak takes the hero's two.
    EXPECT_EQ(b.battle->killEnemyNum, 1);
    EXPECT_EQ(b.battle->headShotNum, 1);
    EXPECT_EQ(b.battle->enemyDeathCounter, 3);
    EXPECT_EQ(b.screen->streakKills, 2);
    // An assistant's death (side 0) does not thin the wave.
    b.battle->OnSoldierFirstDeath(0, {0, 0, 0}, "");
    EXPECT_EQ(b.battle->enemyDeathCounter, 3);
}

TEST(GameControllerCopyTest, AWinPaysPerKillRaisesTheStoredLevelAndShowsThePanel) {
    BattleWorld b(3, 1);
    GameData::cash = 100;
    b.Seconds(10.5f);
    // Even values of i are head shots, so the six kills split into three head shots and three
    // ordinary ones.
    for (int i = 0; i < 6; ++i) b.KillOne(i % 2 == 0);
    b.Frames(2);
    EXPECT_EQ(b.battle->CurState(), Statu::SUCCESS);
    EXPECT_FALSE(b.battle->IsInGame());
    // The end panel and the payout follow one second after the result is decided, so the checks
    // wait slightly longer than that.
    b.Seconds(1.1f);
    ASSERT_EQ(b.screen->ends.size(), 1u);
    EXPECT_TRUE(b.screen->ends[0].success);
    EXPECT_EQ(b.screen->ends[0].kills, 3);
    EXPECT_EQ(b.screen->ends[0].headShots, 3);
    EXPECT_TRUE(b.battle->rt_Finish->activeSelf());
    EXPECT_FALSE(Scripts::hammer->gameObject()->activeSelf());
    // Six kills at 200 each, head shots paid like the others; added to the 100 set at the start
    // this makes 1300.
    EXPECT_EQ(b.battle->reward, 1200);
    EXPECT_EQ(GameData::cash, 1300);
    ASSERT_EQ(b.screen->rewards.size(), 1u);
    EXPECT_EQ(b.screen->rewards[0], std::make_pair(1200, false));
    EXPECT_EQ(GameData::currentMapLevel, 2);
    EXPECT_EQ(ArchiveData::GetInstance().GetMapLevel("JianMieMode"), 2);
    // Only the mode that was played moves up; the other keeps its stored level.
    EXPECT_EQ(ArchiveData::GetInstance().GetMapLevel("ZombieMode"), 1);
    EXPECT_EQ(b.world.runReport().outcome, "completed");
}

TEST(GameControllerCopyTest, TheClockRunningOutLosesButStillPaysAndKeepsTheLevel) {
    BattleWorld b(3, 4);
    b.battle->isZombieMode = true;
    // Shortens the clock so that it runs out soon after the first wave: 10.5 s and another 2 s
    // pass the limit of 12.
    b.battle->totalGameTime = 12;
    b.Seconds(10.5f);
    b.KillOne();
    b.KillOne();
    b.Seconds(2.0f);
    EXPECT_EQ(b.battle->CurState(), Statu::FAILD);
    EXPECT_EQ(b.battle->GetTimeLeft(), 0);
    b.Seconds(1.1f);
    ASSERT_EQ(b.screen->ends.size(), 1u);
    EXPECT_FALSE(b.screen->ends[0].success);
    // Two kills at 200 each are paid although the battle was lost.
    EXPECT_EQ(b.battle->reward, 400);
    EXPECT_EQ(GameData::currentMapLevel, 4);
    EXPECT_EQ(ArchiveData::GetInstance().GetMapLevel("ZombieMode"), 1);
    EXPECT_EQ(b.world.runReport().outcome, "failed");
}

TEST(GameControllerCopyTest, TheHerosLossEndsTheBattle) {
    BattleWorld b;
    // The hero's battle link is only there once the controller has run and built the hero.
    b.Frames(2);
    ASSERT_TRUE(CharacterLinks::battle);
    CharacterLinks::battle->HeroDied();
    b.Frames(1);
    EXPECT_EQ(b.battle->CurState(), Statu::FAILD);
}

TEST(GameControllerCopyTest, DoubleRewardPaysOnceMoreAfterAWatchedVideo) {
    BattleWorld b(3, 19);  // 15 enemies
    b.Seconds(10.5f);
    for (int i = 0; i < 10; ++i) b.KillOne();
    // Ten of fifteen kills do not decide the battle, so the finish is called by hand. That gives a
    // round reward of 10 x 200 = 2000.
    b.battle->OnFinish(true);
    b.Seconds(1.1f);
    ASSERT_EQ(b.battle->reward, 2000);
    // Taken after the normal payout, so the checks below measure only what the video adds.
    const int32_t paid = GameData::cash;

    FakeAdverts adverts;
    adverts.videoLoaded = true;
    ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    // A reference to the fake's own member, so after each click it is the callback of the latest
    // request.
    std::function<void(bool)>& answer = adverts.answer;
    b.battle->OnDoubleClick();
    ASSERT_TRUE(answer);
    answer(false);  // closed early: nothing
    EXPECT_EQ(GameData::cash, paid);
    b.battle->OnDoubleClick();
    answer(true);
    EXPECT_EQ(GameData::cash, paid + 2000);
    // The reward now shows the doubled total, while the cash rose only by the second 2000.
    EXPECT_EQ(b.battle->reward, 4000);
    EXPECT_EQ(b.screen->rewards.back(), std::make_pair(4000, true));
    // Doubled once only, even if the service answers twice.
    answer(true);
    b.battle->OnDoubleClick();
    EXPECT_EQ(GameData::cash, paid + 2000);
}

TEST(GameControllerCopyTest, ABattleWithoutSpawnPointsOrTemplatesMakesAndCountsNobody) {
    BattleWorld noPoints(0, 1);
    noPoints.Seconds(10.5f);
    // Without points no place can be chosen, so nothing is created or counted. The battle stays in
    // progress, as no deaths have reached the total of six.
    EXPECT_EQ(noPoints.battle->enemyGenerated, 0);
    EXPECT_EQ(noPoints.battle->LivePeople(), 0);
    EXPECT_EQ(noPoints.battle->CurState(), Statu::INGAME);

    BattleWorld noTemplates(3, 1);
    noTemplates.battle->enemiesObjects.clear();
    LogCapture log;
    noTemplates.Seconds(10.5f);
    EXPECT_TRUE(log.Contains("Dont have Emeny object to spwan!"));
    EXPECT_EQ(noTemplates.battle->enemyGenerated, 0);
    EXPECT_EQ(noTemplates.battle->alreadySpawnEnemyCount, 0);
    EXPECT_EQ(noTemplates.battle->LivePeople(), 0);
}

TEST(GameControllerCopyTest, ABrokenTemplateIsNotCountedAsAnEnemy) {
    BattleWorld b(3, 1);
    b.battle->enemiesObjects = {"Test/Missing"};
    b.Seconds(10.5f);
    EXPECT_EQ(b.battle->enemyGenerated, 0);
    EXPECT_EQ(b.battle->alreadySpawnEnemyCount, 0);
    // A failed creation must not use up a spawn point either, or later enemies would be spread
    // unevenly.
    EXPECT_EQ(b.battle->unusedT, (std::vector<int32_t>{0, 0, 0}));
}

TEST(GameControllerCopyTest, TheBattleGoesWithItsController) {
    BattleWorld b;
    b.Frames(2);
    b.world.Destroy(b.battle->gameObject());
    // The destruction is checked after one more frame, once it has gone through.
    b.Frames(1);
    EXPECT_FALSE(GameControllerCopy::instance);
    EXPECT_EQ(SoldierBattleLink::Current(), nullptr);
    EXPECT_FALSE(BattleMode::Active());
}

TEST(GameControllerCopyTest, TheFinishEndsSlowMotion) {
    BattleWorld b;
    b.Frames(2);
    b.world.time().SetTimeScale(0.1f);
    // A tenth of the normal 0.02, matching the time scale of 0.1. The finish has to restore both
    // values, as they are set separately.
    b.world.time().SetFixedDeltaTime(0.002f);
    b.battle->OnFinish(false);
    b.Seconds(10.5f);  // the finish waits 1 s of game time: 10 s at a tenth of the speed
    EXPECT_EQ(b.world.time().timeScale(), 1.0f);
    EXPECT_EQ(b.world.time().fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace rv::test
