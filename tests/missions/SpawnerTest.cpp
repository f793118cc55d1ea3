/*
 * Runs spawners in a small game world and checks when they make things, how many, where, and when
 * they go away. A typical test picks or adds a named entry, places a spawner with that name, turns
 * the mission switch on through SpawnerManager and steps frames, then reads the spawner's data or
 * the managers' lists. Nothing counts down between the calls to Frames, so the number of frames
 * decides which spawns can have happened. The managers and links are static and outlive a single
 * spawner, so tables clean up between rows. The content tests at the end only read entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "missions/SpawnerFixture.h"
#include "core/EntryError.h"
#include "characters/CharacterSpawners.h"
#include "missions/MissionLinks.h"
#include "missions/MissionSpawners.h"
#include "platform/core/Log.h"

namespace rv::test {
namespace {

class SpawnerTest : public ::testing::Test {
protected:
    SpawnerWorld w;
    Ravozi* hero = nullptr;
    // The hero stands at the origin, so a spawner's distance to him is simply the length of its
    // own position.
    void SetUp() override {
        hero = w.Hero({0, 0, 0});
        ASSERT_NE(hero, nullptr);
    }
    // Game time of every spawn a pick-up spawner makes over `frames` frames.
    std::vector<float> SpawnTimes(int frames) {
        std::vector<float> times;
        // Starts from the present counter, so pick-ups made before the call are not taken for
        // spawns.
        int32_t seen = PickUpManager::pickUpCounter;
        for (int k = 0; k < frames; ++k) {
            w.Frames(1);
            // Adds at most one time per frame, even if the counter rose by more than one in it.
            if (PickUpManager::pickUpCounter != seen) times.push_back(w.world.time().time());
            seen = PickUpManager::pickUpCounter;
        }
        return times;
    }
};

TEST_F(SpawnerTest, SpawnsEveryIntervalWhileTheHeroIsInRangeThenRemovesItself) {
    w.AddSpawnerEntry("Timed", "#type:PickUp, #subType:Gold, #interval:2.0, #amount:3, #range:30.0");
    Spawner* s = w.PlaceSpawner("Timed", {20, 0, 0});
    SpawnerManager::SetSpawnersActive(true);
    // The spawner removes its own object after the last spawn, so s must not be read after that.
    // The Ref can still be asked whether the object is alive.
    Ref<SceneObject> object = s->gameObject();
    // At 64 frames a second this is 7 s, one second past the third spawn at about 6 s, which
    // leaves time to see the removal too.
    std::vector<float> times = SpawnTimes(7 * 64);
    ASSERT_EQ(times.size(), 3u);
    // Started in the first frame; each spawn lands on the frame the 2 s countdown reaches zero.
    float first = times[0];
    EXPECT_NEAR(times[1] - first, 2.0f, 1e-4f);
    EXPECT_NEAR(times[2] - first, 4.0f, 1e-4f);
    // Accepts a first spawn from 2 s up to two frames later, since the countdown begins only once
    // the spawner has started.
    EXPECT_NEAR(first, 2.0f + SpawnerWorld::kDt, SpawnerWorld::kDt + 1e-4f);
    EXPECT_FALSE(object.alive());
    EXPECT_TRUE(SpawnerManager::Live().empty());
}

TEST_F(SpawnerTest, OutOfRangeTheTimerDoesNotRun) {
    w.AddSpawnerEntry("Far", "#type:PickUp, #subType:Gold, #interval:2.0, #amount:3, #range:30.0");
    Spawner* s = w.PlaceSpawner("Far", {30.5f, 0, 0});
    SpawnerManager::SetSpawnersActive(true);
    // Five seconds would be enough for two spawns at this interval, but 30.5 lies just outside the
    // range of 30, so the timer must still be full.
    w.Frames(5 * 64);
    EXPECT_EQ(PickUpManager::pickUpCounter, 0);
    EXPECT_FALSE(s->spawnerData.inRange);
    EXPECT_FLOAT_EQ(s->spawnerData.intervalTimer, 2.0f);
    // Walking into range starts the countdown where it stood.
    s->transform().SetPosition({29.5f, 0, 0});
    w.Frames(1);
    EXPECT_TRUE(s->spawnerData.inRange);
    // One frame in range takes off exactly one step, so the range check and the countdown happen
    // in the same frame.
    EXPECT_FLOAT_EQ(s->spawnerData.intervalTimer, 2.0f - SpawnerWorld::kDt);
}

// The amount goes down only for a spawn that succeeds, and the object is removed by the spawn that
// uses up the last one. An entry that begins with amount 0 therefore makes nothing and stays.
TEST_F(SpawnerTest, AmountRulesTable) {
    struct Case {
        const char* entry;
        const char* text;
        int spawnsIn10s;
        bool alive;
    } cases[] = {
        {"Unlimited", "#type:PickUp, #subType:Gold, #interval:1.0, #amount:1, #unlimitedAmount:true, #range:50.0", 10, true},
        {"Empty", "#type:PickUp, #subType:Gold, #interval:1.0, #amount:0, #range:50.0", 0, true},
        {"Two", "#type:PickUp, #subType:Gold, #interval:1.0, #amount:2, #range:50.0", 2, false},
        // Every attempt fails (logged): nothing is used up.
        {"Broken", "#type:PickUp, #subType:NoSuchKind, #interval:1.0, #amount:2, #range:50.0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        w.AddSpawnerEntry(c.entry, c.text);
        Spawner* s = w.PlaceSpawner(c.entry, {25, 0, 0});
        Ref<SceneObject> object = s->gameObject();
        SpawnerManager::SetSpawnersActive(true);
        // Clears pick-ups left by the row before, so that the difference taken below counts only
        // this row's spawns.
        for (PickUp* p : PickUpManager::Live()) p->DestroyPickup(false);
        size_t before = PickUpManager::Live().size();
        // 640 frames are the ten seconds of the table, and two more cover the start and a tenth
        // spawn that lands a frame late.
        w.Frames(10 * 64 + 2);
        EXPECT_EQ(PickUpManager::Live().size() - before, static_cast<size_t>(c.spawnsIn10s));
        // The spawner's data may be read only while its object lives. That leaves "Empty", which
        // must show 0, and "Broken", which must still show its full 2.
        if (object.alive() && !s->spawnerData.unlimitedAmount) {
            EXPECT_EQ(s->spawnerData.amount, std::string(c.entry) == "Broken" ? 2 : 0);
        }
        EXPECT_EQ(object.alive(), c.alive);
        // A surviving spawner would go on making pick-ups during the next row. The frame after it
        // lets the destroy take effect.
        if (object.alive()) w.world.Destroy(object.get());
        w.Frames(1);
    }
}

TEST_F(SpawnerTest, ARefusedCharacterSpawnKeepsTheAmount) {
    w.AddSpawnerEntry("Refused", "#type:Enemy, #subType:EnemySoldier, #interval:0.5, #amount:2, #range:50.0");
    Spawner* s = w.PlaceSpawner("Refused", {10, 0, 0});
    SpawnerManager::SetSpawnersActive(true);
    // The hero alone fills the cap.
    CharacterManager::maximumAllowedCharacters = 1;
    // Six intervals of 0.5 s go by, and each attempt meets the full cap, so the amount stays at 2
    // and the spawner stays registered.
    w.Frames(3 * 64);
    EXPECT_EQ(s->spawnerData.amount, 2);
    EXPECT_EQ(SpawnerManager::Live().size(), 1u);
    CharacterManager::maximumAllowedCharacters = CharacterManager::kDesktopCap;
    // One interval is 32 frames, so 33 leave room for one spawn but not for a second. The two
    // children of the holder are then the hero and the new soldier.
    w.Frames(33);
    EXPECT_EQ(s->spawnerData.amount, 1);
    EXPECT_EQ(CharacterManager::characterHolder->transform().childCount(), 2);
}

TEST_F(SpawnerTest, AVehicleSpawnWithoutTheVehiclePartMakesNothingAndCountsNothing) {
    LogCapture log;
    w.AddSpawnerEntry("Truck", "#type:Vehicle, #subType:Tank, #interval:0.5, #amount:1, #range:50.0");
    Spawner* s = w.PlaceSpawner("Truck", {10, 0, 0});
    SpawnerManager::SetSpawnersActive(true);
    // Two intervals pass with no addVehicle hook set: the attempt is logged and the single vehicle
    // is not used up.
    w.Frames(64);
    EXPECT_EQ(s->spawnerData.amount, 1);
    EXPECT_TRUE(log.Contains("[SpawnerManager] addVehicle is not connected"));
    std::vector<SpawnData> made;
    // Returning true tells the manager that the vehicle was made, and only then does the amount go
    // down.
    SpawnerManager::addVehicle = [&](const std::string& t, const SpawnData& d) {
        EXPECT_EQ(t, "Tank");
        made.push_back(d);
        return true;
    };
    w.Frames(64);
    // The second stretch also has time for two attempts, but the amount of 1 allows a single call.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].gameObject.get(), nullptr);  // the spawner removed itself after its last spawn
}

TEST_F(SpawnerTest, SceneSpawnerWithAnUnknownNameLogsAndStaysOff) {
    LogCapture log;
    Spawner* s = w.PlaceSpawner("NoSuchThing", {5, 0, 0});
    // The switch is turned on to show that even this does not wake a spawner whose name has no
    // entry.
    SpawnerManager::SetSpawnersActive(true);
    w.Frames(2);
    EXPECT_TRUE(log.Contains("[Spawner] No such spawner (NoSuchThing) in SharedData.txt."));
    EXPECT_FALSE(s->spawnerActive);
    EXPECT_TRUE(SpawnerManager::Live().empty());
}

TEST_F(SpawnerTest, SpawnersFollowTheMissionSwitchEvenWhenTheyArriveLater) {
    Spawner* early = w.PlaceSpawner("Soldier", {100, 0, 0});
    Spawner* boss = w.PlaceSpawner("BigBoss", {100, 0, 0});
    w.Frames(1);
    EXPECT_FALSE(early->spawnerActive);
    // The "BigBoss" spawner is on from its first frame without waiting for the switch, while
    // "Soldier" waits for it.
    EXPECT_TRUE(boss->spawnerActive);
    SpawnerManager::SetSpawnersActive(true);
    EXPECT_TRUE(early->spawnerActive);
    // A carrier made from a template during play brings its own spawner.
    Spawner* late = w.PlaceSpawner("Suit", {100, 0, 0});
    // A late spawner takes over the current state of the switch when it starts, so it needs this
    // frame before it can be checked.
    w.Frames(1);
    EXPECT_TRUE(late->spawnerActive);
    SpawnerManager::SetSpawnersActive(false);
    EXPECT_FALSE(late->spawnerActive);
    EXPECT_FALSE(boss->spawnerActive);
    // Switching off reaches the boss as well, but it only stops spawners and takes none of them
    // off the list.
    EXPECT_EQ(SpawnerManager::Live().size(), 3u);
}

TEST_F(SpawnerTest, RegisteredSpawnerFromAnEarlierSceneIsDroppedNotTouched) {
    {
        World old;
        SceneObject* o = old.CreateObject("Spawner");
        o->AddComponent<Spawner>();
        // Registered by hand, because no frame is run in this world.
        SpawnerManager::Register(*o);
        ASSERT_EQ(SpawnerManager::spawners.size(), 1u);
    }
    // The old scene is gone, the registry still lists its spawner: every use must skip it.
    ASSERT_EQ(SpawnerManager::spawners.size(), 1u);
    SpawnerManager::Initialize(w.world);
    EXPECT_EQ(SpawnerManager::spawnerCounter, 0);
    SpawnerManager::SetSpawnersActive(true);
    // The dead entry must be gone from the list itself after these calls, not merely left out of
    // Live().
    EXPECT_TRUE(SpawnerManager::spawners.empty());
    EXPECT_TRUE(SpawnerManager::Live().empty());
}

// "Random" in the list means that just one of the other names is dropped, and the word itself is
// taken out of the caller's list. "None" makes nothing but stays in the list. A made of -1 stands
// for zero or one, depending on the draw.
TEST_F(SpawnerTest, DroppedSpawnersTable) {
    struct Case {
        std::vector<std::string> list;
        int made;
        std::vector<std::string> listAfter;
    } cases[] = {
        {{}, 0, {}},
        {{"Random"}, 0, {}},
        {{"None"}, 0, {"None"}},
        {{"Soldier", "Suit"}, 2, {"Soldier", "Suit"}},
        {{"Random", "Soldier", "Suit"}, 1, {"Soldier", "Suit"}},
        {{"Soldier", "Random", "None"}, -1, {"Soldier", "None"}},  // one of them; "None" makes nothing
    };
    for (Case& c : cases) {
        SpawnerManager::Reset();
        // AddSpawners changes the list it is given, so it gets a copy and the row keeps its
        // original.
        std::vector<std::string> list = c.list;
        SpawnerManager::AddSpawners({3, 0, 4}, list);
        size_t made = SpawnerManager::spawners.size();
        if (c.made >= 0) EXPECT_EQ(made, static_cast<size_t>(c.made));
        else EXPECT_LE(made, 1u);
        EXPECT_EQ(list, c.listAfter);
        for (Spawner* s : SpawnerManager::Live()) {
            EXPECT_TRUE(s->dynamic);
            // No switch is set and no frame is run here: a dropped spawner is active, placed and
            // has a full timer as soon as AddSpawners returns.
            EXPECT_TRUE(s->spawnerActive);
            EXPECT_EQ(s->transform().parent(), &SpawnerManager::spawnerHolder->transform());
            EXPECT_EQ(s->transform().position(), Vector3(3, 0, 4));
            EXPECT_FLOAT_EQ(s->spawnerData.intervalTimer, s->spawnerData.interval);
        }
    }
    // The random pick covers both names.
    std::set<std::string> seen;
    // With even odds, forty draws would miss one of the two names with a chance of about 2 in
    // 2^40.
    for (int k = 0; k < 40; ++k) {
        SpawnerManager::Reset();
        std::vector<std::string> list = {"Random", "Soldier", "Suit"};
        SpawnerManager::AddSpawners({0, 0, 0}, list);
        for (Spawner* s : SpawnerManager::Live()) seen.insert(s->spawner);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Soldier", "Suit"}));
}

TEST_F(SpawnerTest, PlacementAndRotationTable) {
    SceneObject* point = w.world.CreateObject("Point");
    point->transform().SetPositionAndRotation({10, 2, -5}, Quaternion::Euler(0, 90, 0));
    Random& random = w.world.random();
    SpawnerData data;
    // In the checks below, the first number limits the shift to the side, and the second limits
    // both the distance ahead and the length of a free offset.
    data.minMaxOffset = {2.0f, 5.0f};
    for (int k = 0; k < 200; ++k) {
        Vector3 offset = SpawnerManager::GetOffset(data, random);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(offset.magnitude(), 5.0f + 1e-4f);

        data.rotation = SpawnerManager::ROTATION::GameObject;
        // Going back into the point's own space undoes its position and its 90 degree turn, so x
        // is the shift to the side and z the distance ahead.
        Vector3 local = point->transform().InverseTransformPoint(SpawnerManager::GetPosition(*point, data, offset, random));
        EXPECT_LE(std::fabs(local.x), 2.0f + 1e-4f);
        EXPECT_NEAR(local.z, std::round(local.z), 1e-4f);  // whole metres ahead
        EXPECT_GE(local.z, -1e-4f);
        EXPECT_LE(local.z, 5.0f);

        data.rotation = SpawnerManager::ROTATION::Offset;
        // In this mode the offset is added along the world's axes, and the point's own turn plays
        // no part.
        EXPECT_EQ(SpawnerManager::GetPosition(*point, data, offset, random), point->transform().position() + offset);
    }
    Vector3 offset(3, 0, 4);
    auto rot = [&](SpawnerManager::ROTATION r) {
        data.rotation = r;
        return SpawnerManager::GetRotation(*point, data, offset, random);
    };
    EXPECT_LT(Quaternion::Angle(rot(SpawnerManager::ROTATION::None), Quaternion::identity()), 0.01f);
    EXPECT_LT(Quaternion::Angle(rot(SpawnerManager::ROTATION::GameObject), point->transform().rotation()), 0.01f);
    // The offset (3, 0, 4) lies about 37 degrees from forward towards x. Offset looks out along
    // it, away from the point, and InverseOffset looks back at the point.
    EXPECT_LT(Vector3::Angle(rot(SpawnerManager::ROTATION::Offset) * Vector3::forward(), offset), 0.1f);
    EXPECT_LT(Vector3::Angle(rot(SpawnerManager::ROTATION::InverseOffset) * Vector3::forward(), -offset), 0.1f);
}

TEST_F(SpawnerTest, DestroyingACarrierReportsItsRemainingTroops) {
    SceneObject* carrier = w.world.CreateObject("Truck");
    SceneObject* holder = w.world.CreateObject("Spawners", carrier);
    // Sits two levels below the carrier, so the search must go deeper than direct children. The
    // other spawner has no parent and must be left alone.
    Spawner* troops = w.PlaceSpawner("SoldierWave", {0, 0, 100}, holder);
    Spawner* kept = w.PlaceSpawner("SoldierWave", {0, 0, 100});
    w.Frames(1);
    // Set after the first frame, so that nothing done at start-up can replace it. Each soldier not
    // yet made gives one report, hence four.
    troops->spawnerData.amount = 4;
    SpawnerManager::DestroySpawners(carrier, true);
    ASSERT_EQ(w.reports.size(), 4u);
    for (auto& r : w.reports) EXPECT_EQ(r, (std::pair<std::string, int32_t>("EnemySoldier", 100)));
    w.Frames(1);
    EXPECT_EQ(SpawnerManager::Live(), std::vector<Spawner*>{kept});
    // The quiet form reports nothing; a missing carrier is no error.
    SpawnerManager::DestroySpawners(kept->gameObject());
    SpawnerManager::DestroySpawners(nullptr, true);
    EXPECT_EQ(w.reports.size(), 4u);
}

TEST_F(SpawnerTest, SwitchingSpawnersBelowANodeSetsTheirRange) {
    SceneObject* stage = w.world.CreateObject("Stage1");
    Spawner* a = w.PlaceSpawner("Reinforcements", {0, 0, 0}, stage);
    Spawner* b = w.PlaceSpawner("Reinforcements", {0, 0, 0});
    w.Frames(1);
    ASSERT_TRUE(CharacterLinks::spawners);
    CharacterLinks::spawners->SwitchSpawners(*stage, true, 1000.0f);
    EXPECT_TRUE(a->spawnerActive);
    EXPECT_FLOAT_EQ(a->spawnerData.range, 1000.0f);
    EXPECT_FALSE(b->spawnerActive);
    // The range is taken over only when switching on: the 0 passed here is ignored and 1000 stays.
    // The spawner outside the stage is not touched by either call.
    CharacterLinks::spawners->SwitchSpawners(*stage, false, 0.0f);
    EXPECT_FALSE(a->spawnerActive);
    EXPECT_FLOAT_EQ(a->spawnerData.range, 1000.0f);
}

TEST_F(SpawnerTest, TheMissionReachesBothManagersThroughItsLinks) {
    // The links are static, so they are put back to their defaults before and after the test, and
    // InstallLinks alone accounts for what is found in between.
    MissionLinks::ResetToDefaults();
    SpawnerManager::InstallLinks();
    ASSERT_TRUE(MissionLinks::spawners);
    Spawner* s = w.PlaceSpawner("Soldier", {200, 0, 0});
    w.Frames(1);
    MissionLinks::spawners->SetActive(true);
    EXPECT_TRUE(s->spawnerActive);
    MissionLinks::spawners->Reset();
    EXPECT_TRUE(SpawnerManager::spawners.empty());
    EXPECT_TRUE(s->gameObject()->activeSelf());  // forgotten, not destroyed
    MissionLinks::ResetToDefaults();
}

TEST(SpawnerContentTest, EveryEntryReadsAndNamesThingsThatExist) {
    SpawnerWorld w;
    const Dictionary& spawners = *Data::Shared->Get("Spawners").d();
    ASSERT_GE(spawners.size(), 10u);
    // Collects the types in use. The content must use exactly three, so losing the last entry of
    // one type, or adding a fourth type, fails the test.
    std::set<SpawnerManager::TYPES> kinds;
    for (const auto& [name, entry] : spawners) {
        SCOPED_TRACE(name);
        SpawnerData d = SpawnerData::FromEntry(name, *entry.d());
        kinds.insert(d.type);
        if (d.type == SpawnerManager::TYPES::Enemy) {
            EXPECT_TRUE(Data::Shared->Get("Characters").d()->ContainsKey(d.subType));
        }
        if (d.type == SpawnerManager::TYPES::PickUp) {
            EXPECT_TRUE(Data::Shared->Get("PickUps").d()->ContainsKey(d.subType));
        }
        EXPECT_GT(d.interval, 0.0f);
    }
    EXPECT_EQ(kinds.size(), 3u);
    for (const char* boss : {"Juggernaut", "Katie", "BigBoss"}) EXPECT_TRUE(spawners.ContainsKey(boss));
}

TEST(SpawnerContentTest, AWordOutsideTheEnumerationNamesTheEntry) {
    Dictionary parsed;
    // The rotation is a valid word, so the type "Boat" is the only thing that can be refused.
    TextLoader::LoadText("S_Begin\n  Odd [#type:Boat, #rotation:Offset]\nS_End\n", parsed, "test");
    try {
        SpawnerData::FromEntry("Odd", *parsed.Get("S").d()->Get("Odd").d());
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // FromEntry throws.
        FAIL() << "accepted an unknown type";
    } catch (const EntryError& e) {
        EXPECT_NE(std::string(e.what()).find("Odd"), std::string::npos);
    }
}

}  // namespace
}  // namespace rv::test
