// The one reset every fixture starts from: whatever a previous case left in the game's statics,
// layer by layer, is gone when the next fixture is built.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/GameStatics.h"
#include "camera/AmbientManager.h"
#include "camera/CameraManager.h"
#include "characters/CharacterManager.h"
#include "combat/DamageEntries.h"
#include "combat/ProjectileManager.h"
#include "combat/VehicleDamage.h"
#include "core/AudioManager.h"
#include "core/BootFixture.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "missions/SpawnerManager.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "ui/ResourceManager.h"
#include "ui/XLocalization.h"
#include "vehicles/VehicleManager.h"

namespace rv {
namespace {

// A vehicle answer that takes every hit, for dirtying the vehicles' entry.
VehicleDamage& AnyVehicle() {
    struct TakesEveryHit final : VehicleDamage {
        bool IsVehicle(SceneObject&) override { return true; }
        bool Damage(SceneObject&, ProjectileData&, HitData&, std::string&) override { return true; }
    };
    // Static, because DamageEntries keeps its address after the dirtying lambda has returned.
    static TakesEveryHit vehicle;
    return vehicle;
}

// One piece of global state: how to move it off its default, and how to tell that it is back
// there. The name only serves the failure messages.
struct Static {
    const char* name;
    std::function<void()> dirty;
    std::function<bool()> clean;
};

// Derives from the plain gtest fixture, so that the BootWorld built inside a case is the one whose
// reset is tested.
class GameStaticsTest : public ::testing::Test {
protected:
    // Outlives the reset, so a handle that reads empty afterwards was forgotten, not orphaned.
    World world;
    // Only its address is used, as a content pointer that is not null.
    Resources resources{{}};

    // Builds a fresh list on each call. The entries hold no values of their own, so the checks of
    // a second list judge what the first list dirtied.
    std::vector<Static> Statics() {
        // The lambdas capturing this reference bind to the manager itself, not to the local name,
        // so they stay valid after the return.
        EventManager& events = EventDispatcher::GetInstance().GetEventManagerInstance();
        // A new entry needs a dirty value that differs from the default, or its check proves
        // nothing. CharacterManager::enemiesAllowed is the reversed case: it rests at true and is
        // dirtied with false.
        return {
            {"Data::Shared", [] { Data::Shared = std::make_shared<Dictionary>(); }, [] { return !Data::Shared; }},
            {"GameData::cash", [] { GameData::cash = 500; }, [] { return GameData::cash == 0; }},
            {"Scripts::audioManager",
             [this] { Scripts::audioManager = world.CreateObject("AudioManager")->AddComponent<AudioManager>(); },
             [] { return !Scripts::audioManager; }},
            {"PoolManager::debug", [] { PoolManager::debug = true; }, [] { return !PoolManager::debug; }},
            {"the event bus",
             [&events] { events.AddEventListener<>("GameStaticsTest", [] {}); },
             [&events] { return events.ListenerCount("GameStaticsTest") == 0; }},
            {"CameraManager::initialized", [] { CameraManager::initialized = true; }, [] { return !CameraManager::initialized; }},
            {"AmbientManager::ambientStyleString", [] { AmbientManager::ambientStyleString = "Night"; },
             [] { return AmbientManager::ambientStyleString.empty(); }},
            {"ProjectileManager::heroShotsLanded", [] { ProjectileManager::heroShotsLanded = 7; },
             [] { return ProjectileManager::heroShotsLanded == 0; }},
            {"DamageEntries::vehicles", [] { DamageEntries::vehicles = &AnyVehicle(); },
             [] { return !DamageEntries::vehicles; }},
            {"CharacterManager::enemiesAllowed", [] { CharacterManager::enemiesAllowed = false; },
             [] { return CharacterManager::enemiesAllowed; }},
            {"VehicleManager::availableVehicles", [] { VehicleManager::availableVehicles = {"Car"}; },
             [] { return VehicleManager::availableVehicles.empty(); }},
            {"MissionManager::missionInProgress", [] { MissionManager::missionInProgress = true; },
             [] { return !MissionManager::missionInProgress; }},
            {"SpawnerManager::spawnersActive", [] { SpawnerManager::spawnersActive = true; },
             [] { return !SpawnerManager::spawnersActive; }},
            {"PickUpManager::pickUpMagnetActive", [] { PickUpManager::pickUpMagnetActive = true; },
             [] { return !PickUpManager::pickUpMagnetActive; }},
            {"XLocalization", [] { XLocalization::LoadFromText("Play = Play", "English (US)"); },
             [] { return XLocalization::size() == 0; }},
            {"ResourceManager's content", [this] { ResourceManager::GetInstance().SetResources(&resources); },
             [] { return ResourceManager::GetInstance().resources() == nullptr; }},
        };
    }
};

// Backs up the case below: an entry whose dirty step had no effect would pass there without any
// reset.
TEST_F(GameStaticsTest, EachEntryReallyDirtiesItsStatic) {
    for (const Static& s : Statics()) {
        s.dirty();
        EXPECT_FALSE(s.clean()) << s.name << " reads clean after being dirtied";
    }
    // Some statics now point at this fixture's world and resources, so they are cleared while
    // those members still exist. The checks above are EXPECT and not ASSERT, so a failing one does
    // not skip this.
    GameStatics::ResetToDefaults();
}

TEST_F(GameStaticsTest, AFixtureStartsCleanWhateverTheLastCaseLeft) {
    // Everything is dirtied before the reset, so the layers are cleared together, with the others
    // still dirty, and not one at a time.
    for (const Static& s : Statics()) s.dirty();
    // Building the fixture is the step under test, and it stays alive during the checks.
    test::BootWorld next;
    for (const Static& s : Statics()) EXPECT_TRUE(s.clean()) << s.name << " survived into the next fixture";
}

}  // namespace
}  // namespace rv
