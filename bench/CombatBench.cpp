// Combat costs: one frame with 100 bullets and 20 rockets in flight among 60 characters (against
// the same frame with nothing flying), and the per-frame cost of an area damage among them.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameStatics.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/GameLayers.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/Loader.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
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

constexpr float kFrame = 1.0f / 60.0f;

// A street 200 m long with walls either side and 60 characters standing in it.
struct Battlefield {
    Battlefield() : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        Log::SetConsole(false);
        world.SetResources(&resources);
        physics = world.AddSystem<PhysicsWorld>();
        Data::Shared = std::make_shared<Dictionary>();
        if (auto t = Loader::LoadTextFile(world, "Data/Shared.txt")) TextLoader::LoadText(*t, *Data::Shared, "Shared.txt");
        // Long flights so the count stays up; no explosions from rockets running out of life.
        TextLoader::LoadText("Projectiles_Begin\n  DefaultBullet [#prefab:DefaultBullet, #speed:40.0, #damage:0.0, #lifetime:4.0]\n"
                             "  RpgRocket [#prefab:RpgRocket, #speed:25.0, #damage:0.0, #lifetime:6.0, #explosion:DefaultSmall, #areaDamage:Small]\n"
                             "  AreaDamage [#prefab:None, #speed:0.0, #damage:0.0]\nProjectiles_End\n",
                             scratch, "bench");
        for (const auto& [key, entry] : *scratch.Get("Projectiles").d()) Data::Shared->Get("Projectiles").d()->Set(key, entry);
        PoolManager::Initialize(world);
        CharacterManager::Initialize(world);
        ProjectileManager::Initialize(world);
        ImpactManager::Initialize(world);
        ExplosionManager::Initialize(world);
        AreaDamageManager::Initialize(world);
        Box({0, -0.5f, 0}, {60, 1, 220}, GameLayers::Default);
        Box({-15, 3, 0}, {1, 6, 220}, GameLayers::Default);
        Box({15, 3, 0}, {1, 6, 220}, GameLayers::Default);
        for (int k = 0; k < 60; ++k) {
            SceneObject* o = world.CreateObject("Walker", CharacterManager::characterHolder.get());
            o->SetLayer(GameLayers::Enemies);
            auto* c = o->AddComponent<Character>();
            SpawnData spawn;
            spawn.position = {-12.0f + (k % 10) * 2.6f, 0.05f, -60.0f + (k / 10) * 20.0f};
            CharacterData data;
            data.name = "Walker";
            c->Initialize("EnemySoldier", CharacterManager::CONTROLLER::AI, data, spawn);
        }
        FrameLoop::RunFrame(world, kFrame);
    }
    ~Battlefield() {
        GameStatics::ResetToDefaults();
    }
    void Box(const Vector3& p, const Vector3& size, int layer) {
        SceneObject* o = world.CreateObject("Box");
        o->SetLayer(layer);
        o->transform().SetPosition(p);
        o->AddComponent<BoxCollider>()->size = size;
    }
    // Keeps `bullets` and `rockets` in flight, fired down the street from the far end.
    void Refill(int bullets, int rockets) {
        HitData none;
        auto inUse = [](const char* pool) { return static_cast<int>(PoolManager::availablePools[pool]->inUseObjects.size()); };
        for (int k = inUse("DefaultBullet"); k < bullets; ++k)
            ProjectileManager::AddProjectile("DefaultBullet", {-10.0f + (k % 20), 1.2f, -100.0f}, {0, 0, 1}, none, false);
        for (int k = inUse("RpgRocket"); k < rockets; ++k)
            ProjectileManager::AddProjectile("RpgRocket", {-10.0f + k, 2.5f, -100.0f}, {0, 0, 1}, none, false);
    }
    Resources resources;
    World world;
    PhysicsWorld* physics = nullptr;
    Dictionary scratch;
};

void BM_CombatFrame(benchmark::State& state) {
    Battlefield field;
    const int bullets = static_cast<int>(state.range(0));
    const int rockets = static_cast<int>(state.range(1));
    for (auto _ : state) {
        field.Refill(bullets, rockets);
        FrameLoop::RunFrame(field.world, kFrame);
    }
    state.counters["characters"] = 60;
    state.counters["bullets"] = bullets;
    state.counters["rockets"] = rockets;
}
BENCHMARK(BM_CombatFrame)->Args({0, 0})->Args({100, 20})->Unit(benchmark::kMicrosecond);

// One area damage from burst to removal, per frame of its life, among the 60 characters.
void BM_AreaDamageFrame(benchmark::State& state) {
    Battlefield field;
    int frames = 0;
    for (auto _ : state) {
        AreaDamageManager::AddAreaDamage("Default", {0, 1, -40});
        for (int k = 0; k < 20; ++k) {
            FrameLoop::RunFrame(field.world, kFrame);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_AreaDamageFrame)->Unit(benchmark::kMicrosecond);

// The query behind each frame of an area damage: every collider within the sphere on the shot
// mask, at the three radii of a "Default" set's life.
void BM_AreaDamageQuery(benchmark::State& state) {
    Battlefield field;
    const float radius = static_cast<float>(state.range(0));
    size_t found = 0;
    for (auto _ : state) {
        auto hits = field.physics->OverlapSphere({0, 1, -40}, radius, ProjectileManager::projectileLayerMask);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_AreaDamageQuery)->Arg(3)->Arg(9)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
