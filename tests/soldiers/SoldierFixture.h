#pragma once
// A battle scene for the soldier rules: shipped content, physics, a navigation mesh over flat
// ground with the walls a test adds, the soldier registry, and a battle link the test controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/Loader.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/BuildPaths.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "soldiers/BaseScript.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/HealthScript.h"
#include "soldiers/SoldierBattleLink.h"
#include "soldiers/TargetScript.h"

namespace rv::test {

// The running battle as the soldiers see it; records what they report.
class FakeBattleLink : public SoldierBattleLink {
public:
    bool inGame = true;
    float healthAdd = 0.0f;
    int level = 1;
    struct Kill {
        int shooter;
        bool head;
    };
    std::vector<Kill> kills;
    struct Death {
        int team;
        Vector3 at;
        std::string pickUp;
    };
    std::vector<Death> deaths;

    bool IsInGame() const override { return inGame; }
    float EnemyHealthAdd() const override { return healthAdd; }
    int Level() const override { return level; }
    void OnSoldierKilled(int shooterId, bool headShot) override { kills.push_back({shooterId, headShot}); }
    void OnSoldierFirstDeath(int teamId, const Vector3& position, const std::string& pickUp) override {
        deaths.push_back({teamId, position, pickUp});
    }
};

class SoldierWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit SoldierWorld(uint64_t seed = 1) : world(seed), resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        GameLayers::Apply();
        world.SetResources(&resources);
        physics = world.AddSystem<PhysicsWorld>();
        nav = world.AddSystem<NavigationSystem>(world, std::string());
        world.AddSystem<AnimationSystem>();
        registryObject = world.CreateObject("AI Controller");
        registry = registryObject->AddComponent<ControllerScript>();
        SoldierBattleLink::SetCurrent(&link);
        geometry.AddBox({-40.0f, -0.5f, -40.0f}, {40.0f, 0.0f, 40.0f});
        SceneObject* ground = world.CreateObject("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = {80.0f, 1.0f, 80.0f};
    }
    ~SoldierWorld() { SoldierBattleLink::SetCurrent(nullptr); }

    // A wall (or crate) that blocks sight and walking, centred at `centre`.
    SceneObject* Wall(const Vector3& centre, const Vector3& size) {
        SceneObject* o = world.CreateObject("Wall");
        o->transform().SetPosition(centre);
        o->AddComponent<BoxCollider>()->size = size;
        geometry.AddBox(centre - size * 0.5f, centre + size * 0.5f);
        physics->SyncTransforms();
        return o;
    }
    void BuildNav() {
        ASSERT_TRUE(nav->Build(geometry, NavMeshSettings{})) << nav->lastError();
        physics->SyncTransforms();
    }
    // A soldier from a shipped template, standing at `at` and facing `facing` (degrees about up).
    BaseScript* Spawn(const std::string& templatePath, const Vector3& at, float facing = 0.0f) {
        auto t = Loader::FindTemplate(world, templatePath);
        EXPECT_TRUE(t) << templatePath;
        if (!t) return nullptr;
        SceneObject* o = t->Instantiate(world, at, Quaternion::Euler(0.0f, facing, 0.0f));
        return o->GetComponent<BaseScript>();
    }
    // A plain target (the hero's stand-in) on side `team`: a body the soldiers can see.
    TargetScript* Target(const Vector3& at, int team = TargetScript::kHeroTeam) {
        world.SuspendLifecycle();
        SceneObject* o = world.CreateObject("Target");
        o->transform().SetPosition(at);
        auto* t = o->AddComponent<TargetScript>();
        t->myTeamID = team;
        t->enemyTeamsIDs = {team == 0 ? 1 : 0};
        world.ResumeLifecycle(o);
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(world, kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    World world;
    Resources resources;
    PhysicsWorld* physics = nullptr;
    NavigationSystem* nav = nullptr;
    NavGeometry geometry;
    SceneObject* registryObject = nullptr;
    ControllerScript* registry = nullptr;
    FakeBattleLink link;
};

}  // namespace rv::test
