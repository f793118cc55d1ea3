// Building a mission in a level world: its record, its own part of the scene, the stored result,
// the hero at the spawn marker, and the attempt's clock.
#include <gtest/gtest.h>

#include "characters/HeroFixture.h"
#include "core/EntryError.h"
#include "missions/Mission.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "missions/TargetManager.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

// Runs SetupMission on a small hand-made level and looks at what it leaves behind: the mission
// record, the active group, the hero and the log. Holder and Marker create the objects that the
// set-up finds by name, so they have to be called before it. A log sink is registered for the
// length of each test and gathers the manager's own lines, which show the order of the steps and
// what was refused. The set-up does not start the attempt; the clock test does that separately.
class MissionSetupTest : public ::testing::Test {
protected:
    HeroWorld level;
    std::vector<std::string> lines;
    // The handle from AddSink, needed to take the same sink out again.
    int sink = 0;

    void SetUp() override {
        // The callback holds a pointer to this fixture, so it must not stay registered after the
        // test. Lines without the manager's tag are dropped, which keeps the exact comparison free
        // of other logging.
        sink = Log::AddSink([this](LogLevel, const std::string& line) {
            if (line.find("[MissionManager]") != std::string::npos) lines.push_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
    }

    SceneObject* Holder() {
        // The level's own groups are made before the mission's, which hold a "Misc" too. The
        // set-up expects the level's groups to exist first.
        for (const char* group : {"Street", "Buildings", "Misc"}) level.world.CreateObject(group);
        SceneObject* holder = level.world.CreateObject("Mission");
        // Three missions, so that a test can see the others being switched off as well as its own
        // switched on.
        for (int n = 1; n <= 3; ++n) {
            SceneObject* group = level.world.CreateObject("Mission" + std::to_string(n), holder);
            level.world.CreateObject("Misc", group);
            level.world.CreateObject("Units", group);
            level.world.CreateObject("HiddenPackage", group)->transform().SetPosition({1, 0, 1});
        }
        return holder;
    }
    SceneObject* Marker(const char* aName, const Vector3& at) {
        SceneObject* marker = level.world.CreateObject(aName);
        marker->transform().SetPosition(at);
        return marker;
    }
};

TEST_F(MissionSetupTest, BuildsTheMissionsOwnPartAndTheHeroAtTheMarker) {
    SceneObject* holder = Holder();
    Marker("HammerSpawnDefault", {12, 0, 5});
    MissionManager::SetupMission(level.world, 2);

    MissionData content = MissionManager::MissionFromContent(2);
    EXPECT_EQ(MissionManager::missionData.mission, 2);
    // The countdown starts at the full amount from the content.
    EXPECT_EQ(MissionManager::missionData.targetsLeft, content.targetAmount);
    EXPECT_EQ(MissionManager::missionData.targetTime, content.targetTime);
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_TRUE(MissionManager::missionData.mainContentBuilt);
    for (Transform* group : holder->transform().children())
        EXPECT_EQ(group->gameObject()->activeSelf(), group->gameObject()->name() == "Mission2") << group->gameObject()->name();
    // The holder already existed, so the script is put on that object and no second "Mission" is
    // made.
    ASSERT_TRUE(MissionManager::missionScript);
    EXPECT_EQ(MissionManager::missionScript->gameObject(), holder);
    EXPECT_EQ(MissionManager::missionScript->missionData.mission, 2);

    auto* hero = Ravozi::Current();
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR((hero->transform().position() - Vector3{12, 0, 5}).magnitude(), 0.0f, 0.01f);

    std::vector<std::string> expected = {"[MissionManager] SetupMission(2)", "[MissionManager] InitalizeManagers()",
                                         "[MissionManager] BuildUser() at location:" + content.spawnLocation,
                                         "[MissionManager] SetupDestructibles()", "[MissionManager] SetupUnits()"};
    // Compared as a whole list: an added, missing or reordered line with the manager's tag fails
    // the test.
    EXPECT_EQ(lines, expected);
}

TEST_F(MissionSetupTest, StoredResultComesAlongAndAFoundPackageIsGone) {
    Holder();
    Marker("HammerSpawnDefault", {0, 0, 0});
    // With both markers present this one wins over the default, so the hero must stand at (-20, 0,
    // 8) and not at the origin.
    Marker("HammerSpawn", {-20, 0, 8});
    MissionManager::LoadMissionProgress(
        "{\"Mission3\":{\"completed\":true.\"totalTime\":70000.\"totalScore\":2600.\"hiddenPackage\":true}}");
    MissionManager::SetupMission(level.world, 3);
    EXPECT_TRUE(MissionManager::missionData.completed);
    EXPECT_EQ(MissionManager::missionData.totalTime, 70000);
    EXPECT_EQ(MissionManager::missionData.totalScore, 2600);
    EXPECT_TRUE(MissionManager::missionData.hiddenPackage);
    EXPECT_EQ(level.world.Find("HiddenPackage"), nullptr);
    auto* hero = Ravozi::Current();
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR((hero->transform().position() - Vector3{-20, 0, 8}).magnitude(), 0.0f, 0.01f);
}

TEST_F(MissionSetupTest, TouchBuildsGetTwiceTheTimeAndAMissingHolderIsMade) {
    // Holder is not called here, so there is no "Mission" object and the set-up has to create one.
    Marker("HammerSpawnDefault", {0, 0, 0});
    // Must be set before the set-up, which works out the target time once and stores it in the
    // record.
    GameData::mobile = true;
    MissionManager::SetupMission(level.world, 1);
    EXPECT_EQ(MissionManager::missionData.targetTime, 2 * MissionManager::MissionFromContent(1).targetTime);
    ASSERT_TRUE(MissionManager::missionHolder);
    EXPECT_EQ(MissionManager::missionHolder->name(), "Mission");
}

TEST_F(MissionSetupTest, AMissionsOwnMiscNeverStandsInForTheLevels) {
    SceneObject* holder = level.world.CreateObject("Mission");
    // The one "Misc" in this world belongs to the mission. A search by name alone would find it
    // and take it for the level's.
    SceneObject* own = level.world.CreateObject("Misc", level.world.CreateObject("Mission1", holder));
    level.world.CreateObject("RedBarrel", own);
    Marker("HammerSpawnDefault", {0, 0, 0});
    MissionManager::SetupMission(level.world, 1);
    // The refusal shows in the log and not as an exception, so the gathered lines are searched for
    // it.
    bool refused = false;
    for (const std::string& line : lines) refused |= line.find("\"Misc\" is missing or created after") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST_F(MissionSetupTest, AMissionWithoutARecordIsAContentError) {
    Marker("HammerSpawnDefault", {0, 0, 0});
    // Number 31 has no entry in the content, and that stops the set-up instead of giving an empty
    // mission.
    EXPECT_THROW(MissionManager::SetupMission(level.world, 31), EntryError);
}

TEST_F(MissionSetupTest, TheAttemptClockDropsPartMillisecondsEachFrame) {
    Holder();
    Marker("HammerSpawnDefault", {0, 0, 0});
    MissionManager::SetupMission(level.world, 1);
    // Frames before StartMission must not count towards the attempt.
    RunFrames(level.world, 5);
    EXPECT_EQ(MissionManager::missionData.time, 0);  // not started yet
    MissionManager::StartMission();
    EXPECT_TRUE(Data::pausingAllowed);
    RunFrames(level.world, 10);  // 16.67 ms a frame counts as 16
    // Ten frames at 16 make 160. Adding up the fractions and rounding at the end would give 166.
    EXPECT_EQ(MissionManager::missionData.time, 160);
}

TEST_F(MissionSetupTest, TargetDataOfTheHeroForAnAsker) {
    SceneObject* asker = Marker("Asker", {0, 5, 0});
    // Asked before a hero exists: no target and an infinite distance, so a test for "near enough"
    // fails without a special case.
    TargetData none = TargetManager::GetTargetData(*asker);
    EXPECT_FALSE(none.target);
    EXPECT_TRUE(std::isinf(none.distance));
    ASSERT_NE(level.Hero({3, 1, 4}), nullptr);
    TargetData data = TargetManager::GetTargetData(*asker);
    EXPECT_TRUE(data.target);
    EXPECT_EQ(data.gameObject.get(), Scripts::hammer->gameObject());
    // Read back from the hero, so the check does not depend on his standing exactly where he was
    // asked for.
    Vector3 at = Scripts::hammer->transform().position();
    EXPECT_NEAR(data.distance, (Vector3{0, 5, 0} - at).magnitude(), 1e-4f);
    // The asker stands at x 0 and z 0, so the level distance is just the length of the hero's x
    // and z. For a hero at (3, 1, 4) it is 5, while the full distance is about 6.4.
    EXPECT_NEAR(data.distanceLeveled, Vector3(at.x, 0, at.z).magnitude(), 1e-4f);
    // The asker's height minus the hero's, so it is positive when the asker is above him: 5 - 1 =
    // 4.
    EXPECT_NEAR(data.verticalOffset, 5.0f - at.y, 1e-4f);
}

}  // namespace
}  // namespace rv::test
