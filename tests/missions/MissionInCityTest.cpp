// Real missions in the generated city: the set-up builds the hero at the mission's start, the
// mission's spawners put its enemies on the streets once it has started, and walking up to a boss
// switches him on.
#include <gtest/gtest.h>

#include "characters/HeroFixture.h"
#include "combat/Destructible.h"
#include "combat/DestructibleManager.h"
#include "missions/BossActivationTrigger.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "platform/scene/Template.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

// Plays generated missions from templates to running frames, with real spawners, triggers and
// physics. Play loads the city and the mission's group, runs the set-up and starts the attempt;
// after that nothing happens until RunFrames advances the world. Much of the state is static, in
// MissionManager, GameData and Scripts, and the tests read it from there. A test that moves the
// hero sets his position, syncs the physics and then runs frames, in that order, so that triggers
// meet him at the new place.
class MissionInCityTest : public ::testing::Test {
protected:
    HeroWorld level;
    Resources generated{Resources::DefaultRoots()};
    // Null until Play has run. The world owns the object; this is a plain pointer for looking up
    // markers and triggers.
    SceneObject* group = nullptr;

    // The city, the holder with the mission's group (switched off, as the Game scene holds it),
    // the set-up and the start.
    void Play(int aMission) {
        generated.LoadTemplate("City/City")->Instantiate(level.world);
        SceneObject* holder = level.world.CreateObject("Mission");
        group = generated.LoadTemplate("Missions/Mission" + std::to_string(aMission))->Instantiate(level.world, holder);
        // Switched off by hand, so that finding it active later proves the set-up did it.
        group->SetActive(false);
        GameData::mission = aMission;
        MissionManager::SetupMission(level.world, aMission);
        // The set-up has just created and placed objects, so their transforms go to the physics
        // before the mission starts.
        level.physics->SyncTransforms();
        MissionManager::StartMission();
    }

    // Collects the characters directly under the shared holder and leaves out the hero, who is
    // recognised by being Scripts::hammer. The pointers belong to the world and should be fetched
    // again after more frames.
    std::vector<Character*> Enemies() {
        std::vector<Character*> out;
        for (Transform* child : CharacterManager::characterHolder->transform().children())
            if (auto* c = child->gameObject()->GetComponent<Character>(); c && c != Scripts::hammer.get()) out.push_back(c);
        return out;
    }
};

TEST_F(MissionInCityTest, TheFirstMissionsSoldiersComeOutOnTheStreetsAroundTheStart) {
    Play(1);
    ASSERT_TRUE(group->activeSelf());
    ASSERT_TRUE(Scripts::hammer);
    Vector3 start = group->transform().Find("HammerSpawn")->position();
    EXPECT_LT((Scripts::hammer->transform().position() - start).magnitude(), 0.5f);
    // Starting the attempt creates nobody by itself; the spawners need frames to act.
    EXPECT_TRUE(Enemies().empty());

    RunFrames(level.world, 300, 1.0f / 60.0f);  // five seconds
    std::vector<Character*> enemies = Enemies();
    EXPECT_GE(enemies.size(), 3u);
    for (Character* enemy : enemies) {
        EXPECT_EQ(enemy->type, "EnemySoldier");
        Vector3 p = enemy->transform().position();
        // Standing on the street, not fallen through it nor thrown onto a roof.
        EXPECT_GT(p.y, -0.3f);
        EXPECT_LT(p.y, 1.0f);
        EXPECT_LT((p - start).magnitude(), 70.0f);
    }
    // Appearing is not counting: nobody has been killed, so the full amount of mission 1 is still
    // open. The 5 has to follow the content if that amount changes.
    EXPECT_EQ(MissionManager::missionData.targetsLeft, 5);
}

TEST_F(MissionInCityTest, TheBossStandsStillUntilTheHeroComesNearAndThenFights) {
    Play(5);
    // One second, enough for the spawner to make the boss while the hero is still at the start.
    RunFrames(level.world, 60, 1.0f / 60.0f);
    SceneObject* bossObject = level.world.Find("EnemyJuggernaut_Prefab");
    ASSERT_NE(bossObject, nullptr) << "the boss's spawner made nobody";
    auto* boss = bossObject->GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->bossData.active);

    // Walk (warp) the hero to the edge of the fight.
    Vector3 at = bossObject->transform().position() + Vector3{12.0f, 0.2f, -12.0f};
    // The offset of 12 on both axes puts him about 17 units from the boss on the ground, which
    // must be within the trigger's reach.
    Scripts::hammer->transform().SetPosition(at);
    level.physics->SyncTransforms();
    RunFrames(level.world, 10, 1.0f / 60.0f);
    EXPECT_TRUE(boss->bossData.active);
    Transform* trigger = group->transform().Find("Mission5BossActivation");
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "a trigger fires once";
}

TEST_F(MissionInCityTest, AHeroInsideTheFightBeforeTheBossAppearsStillSetsItOff) {
    Play(5);
    // The marker's position is used because the boss does not exist yet.
    Vector3 bossSpot = group->transform().Find("BossMission5")->position();
    Scripts::hammer->transform().SetPosition(bossSpot + Vector3{10.0f, 0.2f, 10.0f});
    level.physics->SyncTransforms();
    // Two frames let the trigger notice the hero but are too few for the spawner. More frames here
    // would remove the very situation under test.
    RunFrames(level.world, 2, 1.0f / 60.0f);
    Transform* trigger = group->transform().Find("Mission5BossActivation");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(level.world.Find("EnemyJuggernaut_Prefab"), nullptr) << "the boss's spawner has not had its turn yet";
    EXPECT_TRUE(trigger->gameObject()->activeSelf()) << "no boss to switch on: the trigger stays armed";

    // The hero is not moved again, so the trigger cannot rely on the moment he enters; it has to
    // keep trying while he stays inside.
    RunFrames(level.world, 60, 1.0f / 60.0f);
    SceneObject* bossObject = level.world.Find("EnemyJuggernaut_Prefab");
    ASSERT_NE(bossObject, nullptr);
    EXPECT_TRUE(bossObject->GetComponent<Boss>()->bossData.active);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

TEST_F(MissionInCityTest, TheMissionsPropsBreakAndAFoundPackageIsGone) {
    // Loaded before Play, because the set-up reads the stored result to decide whether the package
    // stays. The fields are separated by full stops where JSON would have commas.
    MissionManager::LoadMissionProgress(
        "{\"Mission3\":{\"completed\":true.\"totalTime\":70000.\"totalScore\":2600.\"hiddenPackage\":true}}");
    Play(3);
    EXPECT_EQ(group->transform().Find("Misc/HiddenPackage"), nullptr);
    // Counted props are numbered from 1, and the breakable part sits one level below the numbered
    // object.
    Transform* barrel = group->transform().Find("Misc/RedBarrel_1/RedBarrel");
    ASSERT_NE(barrel, nullptr);
    auto* breakable = barrel->gameObject()->GetComponent<Destructible>();
    ASSERT_NE(breakable, nullptr);
    EXPECT_EQ(breakable->destructible, "RedBarrel");
}

}  // namespace
}  // namespace rv::test
