// Mission 1 through the real boot, turned by the mouse as a player turns: the pointer locked at
// the right edge of the window and the mouse pushed on to the right for two full turns. The hero
// and the camera turn together all the way, and the start signal brings the HUD with it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "camera/CameraManager.h"
#include "characters/Ravozi.h"
#include "core/PlayArea.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Str.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerCursor.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

float Heading(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Mission 1 through the real boot in a fresh data folder, run up to the start signal.
class Mission1 {
public:
    explicit Mission1(const TempFolder& data) : engine_(Config(data)) {
        MissionManager::ResetToDefaults();  // an earlier run in this process may have left one going
        engine_.scenes().LoadSceneNow("StartUp");
        for (int i = 0; i < 60 * 30 && !MissionManager::missionInProgress; ++i) Frame();
    }
    World& world() { return engine_.world(); }
    void Frame() { engine_.Frame(1.0f / 60.0f); }
    static Ravozi* Hero() { return Ravozi::Current(); }
    void Play(const std::string& aScript, const char* aName) {
        world().GetSystem<InputSystem>()->SetScript(InputScript::Parse(aScript, aName));
    }

private:
    static EngineConfig Config(const TempFolder& data) {
        EngineConfig config;
        config.headless = true;
        config.dataDir = data.path();
        config.seed = 5;
        config.gameFlags["mission"] = "1";
        return config;
    }
    Engine engine_;
};

TEST(E2EMouseLookSlow, TwoTurnsWithThePointerAtTheEdgeKeepHeroAndCameraTogether) {
    TempFolder data("mouselook");
    Mission1 game(data);
    World& world = game.world();
    ASSERT_TRUE(MissionManager::missionInProgress) << "the mission never started";
    Ravozi* hero = Mission1::Hero();
    ASSERT_NE(hero, nullptr);
    PointerCursor* pointer = world.GetSystem<PointerCursor>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->relativeMotion()) << "play locks the pointer into relative motion";
    SceneObject* health = world.Find("health");
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->activeInHierarchy()) << "the HUD shows from the start signal on";

    // 10 pixels a frame at 0.1 and 2.4: 2.4 degrees a frame, 720 degrees in 300 frames.
    std::string script;
    const uint64_t first = world.time().frameCount() + 1;
    for (uint64_t i = 0; i < 310; ++i) script += Str("f", first + i, " mouse 1279 360 10 0\n");
    game.Play(script, "two turns");

    float turned = 0.0f, worst = 0.0f, last = Heading(hero->transform());
    for (int i = 0; i < 312; ++i) {
        hero->characterData.godMode = true;  // the troops of the first street shoot; this is about turning
        game.Frame();
        ASSERT_EQ(Scripts::hammer.get(), hero);
        const float now = Heading(hero->transform());
        turned += Mathf::DeltaAngle(last, now);
        last = now;
        worst = std::max(worst, std::fabs(Mathf::DeltaAngle(now, Heading(CameraManager::activeCamera->transform()))));
    }
    EXPECT_GT(turned, 720.0f);
    EXPECT_LT(worst, 3.0f) << "the hero and the camera parted by " << worst << " degrees";
}

// From the start of mission 1 the hero turns to the sea and runs: he reaches the city's south
// edge and goes no further.
TEST(E2EPlayAreaSlow, RunningForTheSeaStopsAtTheCitysEdge) {
    TempFolder data("playarea");
    Mission1 game(data);
    World& world = game.world();
    ASSERT_TRUE(MissionManager::missionInProgress);
    Ravozi* hero = Mission1::Hero();
    ASSERT_NE(hero, nullptr);
    std::optional<PlayArea> area = PlayArea::Find(world);
    ASSERT_TRUE(area.has_value()) << "the city has no play area";
    ASSERT_TRUE(area->Contains(hero->transform().position()));

    // Face south (a turn of the mouse from wherever he faces), then run.
    const float heading = hero->transform().eulerAngles().y;
    const int pixels = static_cast<int>(std::lround(Mathf::DeltaAngle(heading, 180.0f) / 0.24f));
    const uint64_t first = world.time().frameCount() + 1;
    std::string script = Str("f", first, " mouse 640 360 ", pixels, " 0\n", "f", first + 2, " axis Vertical = 1\n");
    game.Play(script, "to the sea");
    float worst = -1e9f;
    for (int i = 0; i < 60 * 45; ++i) {
        hero->characterData.godMode = true;
        game.Frame();
        const Vector3 p = hero->transform().position();
        worst = std::max({worst, area->minX - p.x, p.x - area->maxX, area->minZ - p.z, p.z - area->maxZ});
    }
    EXPECT_LE(worst, 0.0f) << "he got " << worst << " m out of the city";
    EXPECT_LT(hero->transform().position().z - area->minZ, 3.0f) << "he ran all the way to the edge";
}

}  // namespace
}  // namespace rv
