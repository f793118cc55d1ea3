// The real game as a touch build ("Platform Android"), booted headless into mission 1. The player
// owns a vehicle from the shop, so it waits beside him as the mission opens: he gets in with
// "Use", moves it, and gets out again. Emplacements and the jet, which no shop sells, are set down
// beside him in the running mission. While he is in, the HUD shows the sticks of that kind (the car
// and the jet lose the aiming stick, the turrets the walking stick); when he is out, both are back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "characters/Ravozi.h"
#include "missions/MissionManager.h"
#include "platform/core/BuildPaths.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRect.h"
#include "ui/GamePanel.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The shipped content with its platform line turned into a phone's.
void CopyAsTouchBuild(const TempFolder& aContent) {
    fs::copy(fs::path(RAVOZI_SOURCE_DIR) / "content", aContent.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path globals = fs::path(aContent.path()) / "Data" / "Globals.txt";
    std::ifstream in(globals);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string s = text.str();
    const std::string desktop = "Platform PC";
    const size_t at = s.find(desktop);
    ASSERT_NE(at, std::string::npos) << "no platform line in " << globals;
    s.replace(at, desktop.size(), "Platform Android");
    std::ofstream(globals) << s;
}

enum class Motion { Drives, Turns, Climbs };

struct TouchCase {
    const char* shopItem;  // the owned vehicle, or "" to set the entry down beside the hero
    const char* entry;
    Motion motion;
    bool walkingStick;  // shown while he is in
    bool aimingStick;
};

class TouchGame : public HeadlessGame {
public:
    TouchGame(const TempFolder& aContent, const TempFolder& aData) : HeadlessGame(Config(aContent, aData)) {}

    static EngineConfig Config(const TempFolder& aContent, const TempFolder& aData) {
        EngineConfig config;
        config.headless = true;
        config.contentDir = aContent.path();
        config.dataDir = aData.path();
        config.gameFlags["mission"] = "1";
        config.seed = 1;
        return config;
    }

    GamePanel* Hud() {
        for (GamePanel* panel : world().FindObjectsOfType<GamePanel>())
            if (panel->gameObject()->activeInHierarchy()) return panel;
        return nullptr;
    }
    bool StickShown(const char* aName) {
        GamePanel* hud = Hud();
        if (!hud) return false;
        Transform* stick = hud->transform().FindDeep(aName);
        return stick && stick->gameObject()->activeInHierarchy();
    }
    // The touch controls on screen that cover one another, the minimap or the get-in and get-out
    // button (a thumb meant for one would press the other).
    std::vector<std::string> Overlaps() {
        std::vector<std::string> found;
        GamePanel* hud = Hud();
        Transform* controls = hud ? hud->transform().FindDeep("mobileButtons") : nullptr;
        if (!controls) return {"(no touch controls)"};
        using Shown = std::pair<std::string, UIRect>;
        auto bounds = [](Transform& aNode, std::vector<Shown>& anOut) {
            auto* rect = aNode.gameObject()->GetComponent<RectTransform>();
            if (rect && aNode.gameObject()->activeInHierarchy()) anOut.emplace_back(aNode.gameObject()->name(), rect->WindowBounds());
        };
        std::vector<Shown> touch, panel;
        for (Transform* child : controls->children()) bounds(*child, touch);
        for (const char* name : {"Minimap", "vehicleEnter", "vehicleExit"})  // the map as drawn, inside its holder
            if (Transform* node = hud->transform().FindDeep(name)) bounds(*node, panel);
        auto where = [](const Shown& aShown) {
            const UIRect& r = aShown.second;
            return aShown.first + " (" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
                   std::to_string(int(r.height)) + ")";
        };
        auto meet = [](const UIRect& a, const UIRect& b) {
            const UIRect both = UIRect::Intersect(a, b);
            return both.width > 0.0f && both.height > 0.0f;
        };
        for (size_t i = 0; i < touch.size(); ++i) {
            for (size_t j = i + 1; j < touch.size(); ++j)
                if (meet(touch[i].second, touch[j].second)) found.push_back(where(touch[i]) + " over " + where(touch[j]));
            for (const Shown& p : panel)
                if (meet(touch[i].second, p.second)) found.push_back(where(touch[i]) + " over " + where(p));
        }
        return found;
    }
    void Script(const std::string& aText) {
        const uint64_t frame = world().time().frameCount();
        std::string timed;
        std::istringstream lines(aText);
        for (std::string line; std::getline(lines, line);) {
            // "<frames from now> <what>"
            const size_t space = line.find(' ');
            timed += "f" + std::to_string(frame + std::stoul(line.substr(0, space))) + line.substr(space) + "\n";
        }
        world().GetSystem<InputSystem>()->SetScript(InputScript::Parse(timed, "touch vehicles"));
    }
};

Vehicle* OwnVehicle(const std::string& anEntry) {
    for (const Ref<SceneObject>& object : VehicleManager::vehicles)
        if (object && object->name() == anEntry + "_Prefab")
            if (auto* v = object->GetComponent<Vehicle>(); v && !v->vehicleData.destroyed) return v;
    return nullptr;
}

// The hero steps up to the vehicle's side until it is in his reach.
bool WalkUpTo(TouchGame& aGame, Ravozi& aHero, Vehicle& aVehicle) {
    return aGame.RunUntil(
        [&] {
            if (aHero.vehicleData.canEnterVehicle && aHero.vehicleData.vehicle.get() == aVehicle.gameObject()) return true;
            Vector3 to = aVehicle.transform().position() - aHero.transform().position();
            to.y = 0.0f;
            if (to.magnitude() > 0.2f) aHero.transform().SetPosition(aHero.transform().position() + to.normalized() * 0.1f);
            if (auto* physics = aGame.world().GetSystem<PhysicsWorld>()) physics->SyncTransforms();
            return false;
        },
        10.0);
}

void PlayCase(const TouchCase& c) {
    SCOPED_TRACE(c.entry);
    TempFolder content("touch-content");
    CopyAsTouchBuild(content);
    TempFolder data("touch-data");
    if (*c.shopItem) {
        PreferenceStore store(data.File(StorageSystem::kFileName));
        store.SetString("FirstVelchile", c.shopItem);
        store.Save();
    }
    TouchGame game(content, data);
    ASSERT_TRUE(game.RunUntil(
        [] {
            auto* hero = Ravozi::Current();
            return MissionManager::missionInProgress && hero && hero->allowInput;
        },
        30.0))
        << "mission 1 never opened";
    EXPECT_TRUE(GameData::mobile) << "a touch build";
    auto* hero = Ravozi::Current();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(game.StickShown("joystickLeft"));
    EXPECT_TRUE(game.StickShown("joystickRight"));
    EXPECT_EQ(game.Overlaps(), std::vector<std::string>{}) << "on foot";

    if (!*c.shopItem) {
        SpawnData spawn;
        spawn.position = hero->transform().position() + hero->transform().right() * 6.0f;
        spawn.rotation = hero->transform().rotation();
        Vehicle* placed = VehicleManager::AddVehicle(c.entry, VehicleManager::CONTROLLER::Empty, spawn, false);
        ASSERT_NE(placed, nullptr);
        placed->SetVehicleActive(true);
    }
    game.Run(c.entry == std::string("F22") ? 3.0 : 0.5);  // the jet is set up in the air: it drops to the ground
    Vehicle* v = OwnVehicle(c.entry);
    ASSERT_NE(v, nullptr) << "no " << c.entry << " beside the hero";
    ASSERT_TRUE(WalkUpTo(game, *hero, *v)) << "never within reach";

    game.Script("1 press Use\n3 release Use\n");
    ASSERT_TRUE(game.RunUntil([&] { return v->inUse(); }, 1.0)) << "did not get in";
    game.Run(0.2);
    EXPECT_EQ(game.StickShown("joystickLeft"), c.walkingStick) << "walking stick while in";
    EXPECT_EQ(game.StickShown("joystickRight"), c.aimingStick) << "aiming stick while in";
    EXPECT_EQ(game.Overlaps(), std::vector<std::string>{}) << "in the vehicle";

    const Vector3 start = v->transform().position();
    const float yaw = v->transform().eulerAngles().y;
    switch (c.motion) {
        case Motion::Drives: game.Script("1 axis Vertical = 1\n180 axis Vertical = 0\n"); break;
        case Motion::Turns: game.Script("1 axis Mouse X = 1\n60 axis Mouse X = 0\n"); break;
        case Motion::Climbs: game.Script("1 press Jump\n120 release Jump\n"); break;
    }
    game.Run(3.2);
    EXPECT_TRUE(v->inUse());
    switch (c.motion) {
        case Motion::Drives: EXPECT_GT(Vector3::Distance(v->transform().position(), start), 2.0f) << "moved off"; break;
        case Motion::Turns: EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw, v->transform().eulerAngles().y)), 5.0f) << "turned"; break;
        case Motion::Climbs: EXPECT_GT(v->transform().position().y, start.y + 3.0f) << "climbed"; break;
    }

    game.Script("1 press Use\n3 release Use\n");
    ASSERT_TRUE(game.RunUntil([&] { return !v->inUse(); }, 1.0)) << "did not get out";
    game.Run(0.2);
    EXPECT_FALSE(hero->vehicleData.isInVehicle);
    EXPECT_TRUE(game.StickShown("joystickLeft")) << "walking stick back";
    EXPECT_TRUE(game.StickShown("joystickRight")) << "aiming stick back";
}

// Each shop vehicle: what the item conjures, and the sticks of its kind.
TEST(E2ETouchVehiclesSlow, EachOwnedShopVehicleIsBesideTheHeroAndDrivesWithItsSticks) {
    const TouchCase cases[] = {
        {"ShopItem5", "TrafficSportsCar", Motion::Drives, true, false},
        {"ShopItem21", "Helicopter", Motion::Climbs, true, true},
        {"ShopItem22", "Apache", Motion::Climbs, true, true},
        {"ShopItem23", "Tank", Motion::Drives, true, true},
        {"ShopItem24", "MammothTank", Motion::Drives, true, true},
    };
    for (const TouchCase& c : cases) PlayCase(c);
}

TEST(E2ETouchVehiclesSlow, TheTurretsAndTheJetSwitchTheHudSticks) {
    const TouchCase cases[] = {
        {"", "Turret", Motion::Turns, false, true},
        {"", "MissileTurret", Motion::Turns, false, true},
        {"", "F22", Motion::Drives, true, false},
    };
    for (const TouchCase& c : cases) PlayCase(c);
}

}  // namespace
}  // namespace rv
