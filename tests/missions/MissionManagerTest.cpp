// Counting targets, ending an attempt and moving on to the next mission.
#include <gtest/gtest.h>

#include "characters/GadgetManager.h"
#include "characters/CharacterMission.h"
#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleMission.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/BattleMode.h"
#include "core/GameData.h"
#include "missions/MissionFixture.h"
#include "platform/scene/World.h"

namespace rv::test {
namespace {

using MissionManagerTest = MissionRulesTest;

// Follows an attempt through MissionManager: Begin from the fixture fills a fresh record and
// starts it, ProcessTarget reports what was destroyed, and completing, failing or aborting closes
// it and stores a result. The outcome is read from the manager's statics and from the lists the
// fakes fill: calls, notices and medals. While missionInProgress is false, reports and endings
// have no effect, so a test has to begin an attempt before it reports. The last tests report
// through the installed links, as characters and buildings do.
struct TargetCase {
    const char* target;
    int32_t amount;
    // Names in the order they are reported; those after the completing one would fall outside the
    // attempt.
    std::vector<std::string> reports;
    int completesAt;  // 1-based report that completes the mission, 0 for none
    // Compared just in rows that never complete.
    int32_t targetsLeft;
};

// A target is either an exact name or a whole family. "Enemy" takes several enemy types but not
// all: in the second row two of four reports count, which leaves 1 of 3. In the "Tank" row the
// mission ends at the third report, so one of the first two, MammothTank or Tank, was passed over.
TEST_F(MissionManagerTest, ProcessTargetTable) {
    const std::vector<TargetCase> cases = {
        {"Enemy", 3, {"EnemySwat", "EnemySwat", "EnemyKatie"}, 3, 0},
        {"Enemy", 3, {"EnemyBigBoss", "EnemySwat", "EnemyJuggernaut", "EnemySuit"}, 0, 1},
        {"Enemy", 2, {"RedBarrel", "EnemySoldier", "EnemyArmored", "EnemySoldier"}, 3, 0},
        {"EnemyJuggernaut", 1, {"EnemySoldier", "EnemyJuggernaut"}, 2, 0},
        {"EnemyKatie", 1, {"EnemySwat", "EnemyKatie"}, 2, 0},
        {"RedBarrel", 2, {"Barrel", "RedBarrel", "Crate", "RedBarrel"}, 4, 0},
        {"WarehouseBuilding", 1, {"HouseBuilding", "WarehouseBuilding"}, 2, 0},
        {"Unit", 2, {"MammothTank", "TrafficTaxi", "Tank"}, 3, 0},
        {"Traffic", 2, {"TrafficTaxi", "Apache", "TrafficBus"}, 3, 0},
        {"Tank", 2, {"MammothTank", "Tank", "Tank"}, 3, 0},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " x" + std::to_string(c.amount));
        // Begin resets the mission but not this list, and the count of "results" below is per row.
        calls.clear();
        Begin(c.target, c.amount);
        int completedAt = 0;
        for (size_t i = 0; i < c.reports.size(); ++i) {
            MissionManager::ProcessTarget(c.reports[i], 100);
            // Notes the first report after which the attempt is closed, turning the index from 0
            // into a position from 1. Without the check for 0, later reports would overwrite it.
            if (completedAt == 0 && !MissionManager::missionInProgress) completedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(completedAt, c.completesAt);
        if (c.completesAt == 0) EXPECT_EQ(MissionManager::missionData.targetsLeft, c.targetsLeft);
        else EXPECT_EQ(MissionManager::GetMissionByID(4)->completed, true);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "results"), c.completesAt ? 1 : 0);
        // All rows use mission 4, so a record left behind would make the next row's completed
        // check pass on its own. The second row also leaves its attempt open, which is closed here
        // by hand.
        MissionManager::missionProgress.clear();
        MissionManager::missionInProgress = false;
    }
}

TEST_F(MissionManagerTest, EveryReportScoresAndShowsItsNotice) {
    // Ten are wanted and three reported, so the attempt stays open and all three reports score.
    Begin("Enemy", 10);
    for (int i = 0; i < 3; ++i) MissionManager::ProcessTarget("EnemySoldier", 100);
    // The HUD's notice adds the same amount once more, so a played attempt counts each one twice.
    EXPECT_EQ(MissionManager::missionData.score, 300);
    EXPECT_EQ(notices, (std::vector<int32_t>{100, 100, 100}));
    // Kept under the reported name, not under the target "Enemy" that it counts towards.
    EXPECT_EQ(MissionManager::targetProgress["EnemySoldier"], 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "killStreak"), 3);
}

TEST_F(MissionManagerTest, SceneryWorthNothingShowsNoNotice) {
    Begin("Enemy", 10);
    // The report with score 0 comes first, so the single 10 in the list shows it was passed over,
    // not shown as a 0.
    MissionManager::ProcessTarget("Roof", 0);
    MissionManager::ProcessTarget("Crate", 10);
    EXPECT_EQ(notices, (std::vector<int32_t>{10}));
}

// With the CashForKills gadget an enemy and a building pay their score in cash; props do not.
TEST_F(MissionManagerTest, CashForKillsPaysForEnemiesAndBuildings) {
    World world;
    auto* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    // The gadget is looked up on the current hero, who lives in this test's own world; the static
    // reference is cleared at the end, before that world goes.
    Scripts::hammer = Ref<Component>(hero);
    const struct {
        const char* target;
        int32_t score;
        int32_t cash;
    } cases[] = {{"EnemySoldier", 100, 100}, {"WarehouseBuilding", 400, 400}, {"RedBarrel", 25, 0}};
    // The round without the gadget has to come first, because the hero keeps it once it is added.
    for (bool gadget : {false, true}) {
        if (gadget) hero->AddGadget(GadgetManager::GADGETS::CashForKills);
        for (const auto& c : cases) {
            // None of the three reported things is a Tank, so no report ends the attempt and the
            // cash seen is purely the gadget's.
            Begin("Tank", 5);
            GameData::cash = 500;
            // CashEarned measures from this value: 500 at the start and 400 for the warehouse make
            // 900 in hand and 400 earned.
            MissionManager::cashAtStart = 500;
            MissionManager::ProcessTarget(c.target, c.score);
            EXPECT_EQ(GameData::cash, 500 + (gadget ? c.cash : 0)) << c.target << (gadget ? " with" : " without");
            EXPECT_EQ(MissionManager::CashEarned(), gadget ? c.cash : 0) << c.target;
        }
    }
    Scripts::hammer.reset();
}

TEST_F(MissionManagerTest, MedalsOfDestroyedThings) {
    struct Case {
        const char* target;
        std::vector<int32_t> medals;
    };
    // Names that merely contain another one earn nothing extra: Tank gives medal 5 but MammothTank
    // none, and RedBarrel gives 3 but Barrel none.
    const std::vector<Case> cases = {
        {"EnemySwat", {6}}, {"EnemyBigBoss", {6}}, {"HouseBuilding", {7}}, {"Tank", {5}},
        {"MammothTank", {}}, {"RedBarrel", {3}}, {"Barrel", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Begin("Nothing", 99);
        // Cleared after Begin, so that what is left comes from the report alone.
        medals.clear();
        MissionManager::ProcessTarget(c.target, 10);
        std::vector<int32_t> got;
        for (const auto& [medal, onlyWhileOpen] : medals) {
            got.push_back(medal);
            EXPECT_FALSE(onlyWhileOpen);
        }
        EXPECT_EQ(got, c.medals);
    }
}

TEST_F(MissionManagerTest, ReportsOutsideAnAttemptOrDuringABattleChangeNothing) {
    // The record is filled in without StartMission. A target amount of 1 means that a counted
    // report would show at once.
    MissionManager::missionData.target = "Enemy";
    MissionManager::missionData.targetAmount = 1;
    MissionManager::ProcessTarget("EnemySoldier", 100);
    EXPECT_EQ(MissionManager::missionData.score, 0);
    EXPECT_TRUE(MissionManager::targetProgress.empty());

    // The battle screen's start sequence opens an attempt too; its kills are the battle's.
    Begin("Enemy", 1);
    BattleMode::active = [] { return true; };
    MissionManager::ProcessTarget("EnemySoldier", 100);
    BattleMode::active = nullptr;
    // One soldier would have completed this mission, so an attempt still running proves the kill
    // was not counted.
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_EQ(MissionManager::missionData.score, 0);
    EXPECT_TRUE(MissionManager::missionProgress.empty());
    EXPECT_TRUE(medals.empty());
}

TEST_F(MissionManagerTest, MissionsThatMayNotEndKeepRunning) {
    // Set before the attempt; the three calls below then try each way of ending it: target
    // reached, failed and aborted.
    GameData::missionEnds = false;
    Begin("Enemy", 1);
    MissionManager::ProcessTarget("EnemySoldier", 100);
    MissionManager::FailMission();
    MissionManager::AbortMission();
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_TRUE(MissionManager::missionProgress.empty());
    // The kill itself may still be recorded in the list, so it is the results screen that is ruled
    // out, not every call.
    EXPECT_TRUE(calls.empty() || std::count(calls.begin(), calls.end(), "results") == 0);
}

TEST_F(MissionManagerTest, CompletingRecordsBestsAdvancesSavesAndResets) {
    MissionManager::LoadMissionProgress(
        "{\"Mission4\":{\"completed\":true.\"totalTime\":50000.\"totalScore\":5000.\"hiddenPackage\":false}}");
    Begin("Enemy", 1);
    // Begin has put a blank record in place, so the stored totals are copied in by hand, as the
    // set-up would have brought them along.
    MissionManager::missionData.completed = true;
    MissionManager::missionData.totalTime = 50000;
    MissionManager::missionData.totalScore = 5000;
    // Faster than the stored 50000, so the time is replaced, while the attempt's score does not
    // beat 5000 and that total stays. The two bests are kept independently and may come from
    // different attempts.
    MissionManager::missionData.time = 42000;
    MissionManager::ProcessTarget("EnemySoldier", 100);
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_FALSE(Data::pausingAllowed);
    EXPECT_EQ(MissionManager::missionData.totalTime, 42000);
    EXPECT_EQ(MissionManager::missionData.totalScore, 5000);
    // Mission 4 was also the highest unlocked one, so both numbers move on to 5.
    EXPECT_EQ(GameData::mission, 5);
    EXPECT_EQ(GameData::unlockedMissions, 5);
    EXPECT_EQ(GameData::missionProgress,
              "{\"Mission4\":{\"completed\":true.\"totalTime\":42000.\"totalScore\":5000.\"hiddenPackage\":false}}");
    // The order is part of the check: the spawners and vehicles are reset before the results
    // screen is asked for.
    EXPECT_EQ(calls, (std::vector<std::string>{"killStreak", "resetSpawners", "resetVehicles", "results"}));
    // A second ending of the same attempt is impossible.
    MissionManager::CompleteMission();
    MissionManager::FailMission();
    EXPECT_EQ(GameData::mission, 5);
    // Still the four calls from before: ending twice would advance the mission again and show a
    // second screen.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MissionManagerTest, FailingStoresWithoutTotalsAndShowsGameOver) {
    Begin("Enemy", 5, 7);
    // The attempt has a time and a score, yet the stored totals must stay 0, or a failed run could
    // pass for a best.
    MissionManager::missionData.time = 30000;
    MissionManager::ProcessTarget("EnemySoldier", 100);
    MissionManager::FailMission();
    ASSERT_NE(MissionManager::GetMissionByID(7), nullptr);
    EXPECT_FALSE(MissionManager::GetMissionByID(7)->completed);
    EXPECT_EQ(MissionManager::GetMissionByID(7)->totalTime, 0);
    EXPECT_EQ(MissionManager::GetMissionByID(7)->totalScore, 0);
    // Failing does not move on, so the player meets the same mission again.
    EXPECT_EQ(GameData::mission, 7);
    EXPECT_TRUE(HasMedal(2));
    // The failed attempt is written to the device before the game-over screen.
    EXPECT_EQ(calls, (std::vector<std::string>{"killStreak", "persist", "resetSpawners", "resetVehicles", "gameOver"}));
    EXPECT_EQ(GameData::missionProgress,
              "{\"Mission7\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}}");
}

TEST_F(MissionManagerTest, AbortingStoresQuietly) {
    Begin("Enemy", 5, 2);
    MissionManager::AbortMission();
    EXPECT_FALSE(MissionManager::missionInProgress);
    // An aborted mission still gets a record, but unlike a failed one it earns no medal 2 and
    // calls for no screen.
    EXPECT_NE(MissionManager::GetMissionByID(2), nullptr);
    EXPECT_FALSE(HasMedal(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"persist", "resetSpawners", "resetVehicles"}));
}

TEST_F(MissionManagerTest, NextMissionWrapTable) {
    struct Case {
        int32_t mission, unlocked, loopAt;
        int32_t nextMission, nextUnlocked;
    };
    // The mission goes up by one, or back to 1 once it has reached or passed the loop point: 12
    // with a loop at 10 gives 1. The unlocked number grows when the newest mission was the one
    // played, even when wrapping: 30 of 30 gives mission 1 with 31 unlocked, while 5 of 10 leaves
    // 10.
    const std::vector<Case> cases = {
        {30, 30, 30, 1, 31}, {29, 30, 30, 30, 30}, {5, 10, 30, 6, 10}, {10, 10, 30, 11, 11},
        {1, 1, 1, 1, 2},     {12, 20, 10, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        GameData::mission = c.mission;
        GameData::unlockedMissions = c.unlocked;
        GameData::loopMissionsAt = c.loopAt;
        MissionManager::NextMission();
        EXPECT_EQ(GameData::mission, c.nextMission);
        EXPECT_EQ(GameData::unlockedMissions, c.nextUnlocked);
    }
}

TEST_F(MissionManagerTest, ReportsOfCharactersAndPropsReachTheMission) {
    // Hooks the manager into the links that characters and destructibles report through; the calls
    // below go through those links and not to the manager directly.
    MissionManager::InstallLinks();
    Begin("Enemy", 2);
    CharacterLinks::mission->ProcessTarget("EnemySoldier", 100);
    DestructibleManager::mission->ProcessTarget("RedBarrel", 25);
    // The barrel adds its 25 although it does not count towards "Enemy". With one of two enemies
    // reported, the attempt is still open for the calls that follow.
    EXPECT_EQ(MissionManager::missionData.score, 125);
    EXPECT_EQ(DestructibleManager::mission->MissionTarget(), "Enemy");
    MissionManager::missionData.time = 1234;
    EXPECT_EQ(CharacterLinks::mission->MissionAttemptTime(), 1234);
    CharacterLinks::mission->FailMission();
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(calls.back(), "gameOver");
}

// A building is reported when it has sunk; without the link a building mission could never end.
TEST_F(MissionManagerTest, AFallenBuildingCountsForItsMission) {
    MissionManager::InstallLinks();
    ASSERT_TRUE(DestructibleManager::mission);
    Begin("WarehouseBuilding", 1);
    World world;
    SceneObject* warehouse = world.CreateObject("WarehouseBuilding_3");
    auto* building = warehouse->AddComponent<DestructibleBuilding>();
    // This type is what gets reported. The object's own name has a number at its end and would not
    // match the target.
    building->destructibleData.type = "WarehouseBuilding";
    building->destructibleData.score = 400;
    // No frames are run: the report has to arrive within this call, and as the amount is 1 it also
    // completes the mission.
    building->Kill();
    EXPECT_EQ(MissionManager::missionData.score, 400);
    EXPECT_EQ(notices, std::vector<int32_t>{400});
    EXPECT_TRUE(HasMedal(7));
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(calls.back(), "results");
}

}  // namespace
}  // namespace rv::test
