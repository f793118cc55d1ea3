// Frame cost of enemy soldiers closing in on the hero and firing at him, by squad size: the
// enemy AI, aiming rays, weapons, motors and the shots they put in the air (the hero cannot die).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameStatics.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterManager.h"
#include "core/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Sets up a level with a flat floor, one hero under user control and a ring of soldiers under AI
// control, then times whole world frames. The Arena constructor goes from world systems and shared
// data to the managers and only then to the characters. It also runs the opening of the fight, so
// the timed loop starts with the squad already engaged. Much of the state lives in process-wide
// statics, which the destructor resets before the next squad size is set up.
constexpr float kFrame = 1.0f / 60.0f;

struct Arena {
    explicit Arena(int enemies) : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        Log::SetConsole(false);
        world.SetResources(&resources);
        PhysicsWorld* physics = world.AddSystem<PhysicsWorld>();
        Data::Shared = std::make_shared<Dictionary>();
        if (auto t = Loader::LoadTextFile(world, "Data/Shared.txt")) TextLoader::LoadText(*t, *Data::Shared, "Shared.txt");
        PoolManager::Initialize(world);
        CharacterManager::Initialize(world);
        ProjectileManager::Initialize(world);
        ImpactManager::Initialize(world);
        ExplosionManager::Initialize(world);
        AreaDamageManager::Initialize(world);
        WeaponManager::Initialize();
        GameData::godMode = true;
        SceneObject* floor = world.CreateObject("Floor");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
        // the spawners stand.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {300, 1, 300};
        physics->SyncTransforms();
        SpawnData at;
        CharacterManager::AddCharacter("Ravozi", CharacterManager::CONTROLLER::User, at);
        if (auto* hero = Ravozi::Current()) hero->AllowInput(true);
        for (int k = 0; k < enemies; ++k) {
            SceneObject* spawner = world.CreateObject("Spawner");
            // Spreads the spawners evenly on a circle of radius 30: with 8 enemies, k = 2 is a
            // quarter turn and lands at about (0, 0, 30). With no enemies the loop body, and so
            // the division, never runs.
            float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(enemies);
            spawner->transform().SetPosition({30.0f * std::cos(angle), 0, 30.0f * std::sin(angle)});
            CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, spawner);
        }
        // 120 steps of 1/60 s are two seconds of game time, spent here so that they stay out of
        // the measurement.
        for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(world, kFrame);  // they close in and open fire
    }
    ~Arena() {
        // Runs before the members are destroyed, so the statics are reset while the world still
        // exists.
        GameStatics::ResetToDefaults();
    }
    // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
    // order, so the resources outlive the world.
    Resources resources;
    World world;
};

void EnemySquadFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) FrameLoop::RunFrame(arena.world, kFrame);
    state.counters["enemies"] = static_cast<double>(state.range(0));
}
BENCHMARK(EnemySquadFrame)->Arg(1)->Arg(8)->Arg(21)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
