// Frame cost of standing pick-ups (spin, camera facing, sparkle, hero check) and of idle spawners
// by count, and the cost of dropping one pick-up (template, ground ray, registry) and removing it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "missions/PickUp.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Stands in for the hero: the pick-ups and spawners only ask where he is.
class BenchHero : public Component {};

struct Yard {
    Yard() : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        Log::SetConsole(false);
        world.SetResources(&resources);
        world.AddSystem<PhysicsWorld>();
        Data::Shared = std::make_shared<Dictionary>();
        if (auto text = Loader::LoadTextFile(world, "Data/Shared.txt")) TextLoader::LoadText(*text, *Data::Shared, "Shared.txt");
        SceneObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        SceneObject* hero = world.CreateObject("Hero");
        // Far from everything the benchmarks place: pick-ups and spawners all have z of 0 or more,
        // so the nearest is at least 150 units away.
        hero->transform().SetPosition({0, 0, -150});
        Scripts::hammer = hero->AddComponent<BenchHero>();
        // The managers keep static state, so both are cleared before they are tied to this world;
        // otherwise records of an earlier run could carry over.
        SpawnerManager::ResetToDefaults();
        PickUpManager::ResetToDefaults();
        SpawnerManager::Initialize(world);
        PickUpManager::Initialize(world);
        // One frame passes untimed before the benchmarks add anything.
        FrameLoop::RunFrame(world, 1.0f / 60.0f);
    }
    ~Yard() {
        GameStatics::ResetToDefaults();
        // The hero reference and the shared data are dropped here, before the world and its
        // objects are destroyed along with the members.
        Scripts::hammer.reset();
        Data::Shared.reset();
    }
    Resources resources;
    World world;
};

// The benchmark below picks from this list with k % 6, so that number must follow the length of
// the list. With 50 pick-ups the first two kinds occur 9 times and the other four 8 times.
const char* const kKinds[] = {"CashSmall", "Gold", "HealthSmall", "Weapon", "Explosive", "Diamond"};

void BM_PickUpFrame(benchmark::State& state) {
    Yard yard;
    // Lays the pick-ups out in rows of 20, 3 units apart: k = 45 is column 5 of row 2, at (15, 0,
    // 6).
    for (int k = 0; k < state.range(0); ++k)
        PickUpManager::AddPickUp(kKinds[k % 6], {static_cast<float>(k % 20) * 3.0f, 0, static_cast<float>(k / 20) * 3.0f});
    // Long-lived: none may expire while measured.
    for (PickUp* p : PickUpManager::Live()) p->pickUpData.lifeTime = -1.0f;
    for (auto _ : state) FrameLoop::RunFrame(yard.world, 1.0f / 60.0f);
    // One iteration advances all the pick-ups, so multiplying by their count makes the rate read
    // per pick-up and lets the two sizes be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PickUpFrame)->Arg(50)->Arg(200);

void BM_SpawnerFrame(benchmark::State& state) {
    Yard yard;
    for (int k = 0; k < state.range(0); ++k) {
        SceneObject* o = yard.world.CreateObject("Spawner");
        o->transform().SetPosition({static_cast<float>(k % 20) * 5.0f, 0, static_cast<float>(k / 20) * 5.0f});
        o->AddComponent<Spawner>()->spawner = "Soldier";
    }
    // The new spawners go through one frame before they are switched on together, and neither step
    // is timed.
    FrameLoop::RunFrame(yard.world, 1.0f / 60.0f);
    SpawnerManager::SetSpawnersActive(true);
    for (auto _ : state) FrameLoop::RunFrame(yard.world, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpawnerFrame)->Arg(50)->Arg(200);

void BM_DropAndRemovePickUp(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) {
        // Dropped from a height of 4 above the floor, whose top is at y = 0, so the ground lies
        // below the starting point.
        SceneObject* o = PickUpManager::AddPickUp("CashMedium", {5, 4, 5});
        o->GetComponent<PickUp>()->DestroyPickup(false);
        // No frame runs in this loop, so the destroyed object is released by hand; this keeps dead
        // objects from piling up and counts their release in the cost.
        yard.world.ReleaseDestroyed();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DropAndRemovePickUp);

}  // namespace
}  // namespace rv
