// Weapon and destructible costs: a frame in which 60 gunmen fire (against the same frame with
// their triggers released), registering a district's worth of props, and a frame with ten
// buildings coming down (against ten standing).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/GameStatics.h"
#include "characters/CharacterManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/PoolManager.h"
#include "core/TextLoader.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Three benchmarks share Armoury, which sets up a world with physics, the shared data and the
// combat managers. The gunmen's weapons are driven directly through Weapon::Update, while props
// and buildings are built as plain cubes under a parent object and handed to DestructibleManager
// in one call. Because the managers are static, each benchmark has its own Armoury, and its
// destructor resets them for the next.
constexpr float kFrame = 1.0f / 60.0f;

struct Armoury {
    Armoury() : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        Log::SetConsole(false);
        world.SetResources(&resources);
        physics = world.AddSystem<PhysicsWorld>();
        Data::Shared = std::make_shared<Dictionary>();
        auto shared = Loader::LoadTextFile(world, "Data/Shared.txt");
        // Stops at once when the data is missing, so no figures are taken from weapons and props
        // that have no records.
        if (!shared) throw std::runtime_error("content/Data/Shared.txt is missing");
        TextLoader::LoadText(*shared, *Data::Shared, "Shared.txt");
        // The managers are initialised only after the shared data has been loaded.
        PoolManager::Initialize(world);
        CharacterManager::Initialize(world);
        ProjectileManager::Initialize(world);
        ImpactManager::Initialize(world);
        ExplosionManager::Initialize(world);
        AreaDamageManager::Initialize(world);
        DestructibleManager::Initialize(world);
        WeaponManager::Initialize();
    }
    ~Armoury() {
        // Runs before the world is destroyed with the members, so the statics are reset while its
        // objects still exist.
        GameStatics::ResetToDefaults();
    }
    // Makes one cube with a renderer and a collider under the given parent. No collider size is
    // set here; the dimensions are given through the object's scale.
    SceneObject* Mesh(const std::string& name, SceneObject* parent, const Vector3& position, const Vector3& scale) {
        SceneObject* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>()->mesh = "cube";
        o->AddComponent<BoxCollider>();
        return o;
    }

    // Must stay above the world, which holds a pointer to it and is therefore destroyed first.
    Resources resources;
    World world;
    PhysicsWorld* physics = nullptr;
};

// 60 enemy rifles with their models, flashes and shells; every shot aims at a point hit at once,
// so the figure is the weapons' own work (countdown, bursts, effects, the shot's record).
void BM_GunmenFrame(benchmark::State& state) {
    const bool firing = state.range(0) != 0;
    Armoury a;
    // Declared after the Armoury, so the guns are destroyed before the world that holds their
    // owners.
    std::vector<std::unique_ptr<Weapon>> guns;
    for (int k = 0; k < 60; ++k) {
        SceneObject* owner = a.world.CreateObject("Gunman");
        owner->transform().SetPosition({static_cast<float>(k % 10) * 3.0f, 0.0f, static_cast<float>(k / 10) * 3.0f});
        // Each owner gets a child under the name that Weapon::HandName gives for "Gunman", and it
        // is there before the weapon is initialised with that owner.
        a.world.CreateObject(Weapon::HandName("Gunman"), owner);
        CharacterData d;
        d.AI = true;
        d.name = "Gunman";
        d.prefab = "Gunman";
        // Alternates the two weapon records, 30 guns each, while the class created below is the
        // same for all.
        d.weapon = k % 2 ? "EnemyAK47" : "EnemyUZI";
        guns.push_back(WeaponManager::CreateWeapon("EnemyWeapon"));
        guns.back()->Initialize(d, owner, nullptr);
    }
    HitData aim;
    // The aim is filled in by hand and shared by all guns, so no aiming ray is cast in this loop.
    // The tiny distance, not the position 50 units away, is what lets a shot land at once.
    aim.result = true;
    aim.position = {0, 1, 50};
    aim.distance = 0.01f;
    int64_t shots = 0;
    for (auto _ : state) {
        FrameLoop::RunFrame(a.world, kFrame);
        // The guns belong to this vector and not to the world, so the loop updates each of them
        // once after every frame. With the triggers released they are still updated, which makes
        // the two cases comparable.
        for (auto& g : guns) shots += g->Update(firing, &aim) ? 1 : 0;
    }
    // Each gun adds at most one per frame, so this average lies between 0 and 60.
    state.counters["shots/frame"] = benchmark::Counter(static_cast<double>(shots) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GunmenFrame)->Arg(0)->Arg(1)->ArgNames({"firing"})->Unit(benchmark::kMicrosecond);

// Registering 1000 props of a district branch (records from the data, components, layers).
void BM_RegisterProps(benchmark::State& state) {
    Armoury a;
    const char* words[] = {"Barrel", "Crate", "Lamp", "Fence", "Bench", "Statue"};
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject* branch = a.world.CreateObject("District");
        // Names join a kind and a running number, and the props fill 25 rows of 40: k = 85 becomes
        // "Crate_85" at (10, 0.5, 4).
        for (int k = 0; k < 1000; ++k)
            a.Mesh(std::string(words[k % 6]) + "_" + std::to_string(k), branch, {static_cast<float>(k % 40) * 2.0f, 0.5f,
                   static_cast<float>(k / 40) * 2.0f}, Vector3::one());
        // Only the registration is timed; building the branch and destroying it happen with the
        // timer paused.
        state.ResumeTiming();
        DestructibleManager::AddDestructiblesFromChildren(*branch);
        state.PauseTiming();
        // Removes the whole branch at once, so the next round does not register its props among
        // those of this one.
        a.world.DestroyImmediate(branch);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RegisterProps)->Unit(benchmark::kMillisecond);

// Ten 20 m buildings: a frame while all of them sink (dust, small explosions) against a frame
// with all of them standing. Each round brings down a fresh set and measures its first second.
void BM_BuildingsFrame(benchmark::State& state) {
    const bool collapsing = state.range(0) != 0;
    Armoury a;
    std::vector<DestructibleBuilding*> buildings;
    // Builds a fresh block of ten buildings, registers them and, in the collapsing case, strikes
    // each one down. It returns the parent, which the caller needs to destroy the set later.
    auto raise = [&] {
        buildings.clear();
        SceneObject* block = a.world.CreateObject("Block");
        // A height of 20 with the centre at y = 10 puts the base at 0, and a width of 12 every 30
        // units leaves gaps of 18.
        for (int k = 0; k < 10; ++k)
            a.Mesh("Building_" + std::to_string(k), block, {static_cast<float>(k) * 30.0f, 10.0f, 0.0f}, {12, 20, 12});
        DestructibleManager::AddDestructiblesFromChildren(*block, "Building", "None", "DestructibleBuilding");
        // Works only after the registration above: Mesh adds no DestructibleBuilding, so the
        // components found here were attached by the manager.
        for (auto* b : block->GetComponentsInChildren<DestructibleBuilding>()) buildings.push_back(b);
        if (collapsing) {
            ProjectileData fatal;
            // One blow of a million points is dealt to each building, with the hit record left at
            // its defaults.
            fatal.damage = 1e6f;
            HitData hit;
            for (auto* b : buildings) b->Damage(fatal, hit);
        }
        return block;
    };
    // The first set is raised before the loop, so its construction is not timed.
    SceneObject* block = raise();
    int frame = 0;
    for (auto _ : state) {
        FrameLoop::RunFrame(a.world, kFrame);
        // 60 frames are one second of game time. The standing case goes through the same exchange,
        // so the two cases differ only in the collapse.
        if (++frame == 60) {
            state.PauseTiming();
            a.world.DestroyImmediate(block);
            // One untimed frame runs between the removal of the old set and the raising of the new
            // one.
            FrameLoop::RunFrame(a.world, kFrame);
            // The old parent has been destroyed, so the pointer must be replaced before the next
            // exchange uses it.
            block = raise();
            frame = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuildingsFrame)->Arg(0)->Arg(1)->ArgNames({"collapsing"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
