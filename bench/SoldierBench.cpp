// Frame cost of a battle between two sides of soldiers, by head count, with the brains on their
// normal and their low-cost cycle. Each run also steps, frame by frame, the same number of bare
// navigation agents walking the same ground, so the soldiers' own cost (brain, sight, guns,
// bullets, cover) reads as the difference. Counters: p50 and p99 frame times in ms of both, the
// difference of the medians, casts and allocations per soldier frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/Loader.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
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

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// Every allocation of the program is counted, so a frame's can be read off. (The pairing of these
// with malloc and free is deliberate: they are the program's only new and delete.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BenchLink : public SoldierBattleLink {
public:
    bool IsInGame() const override { return true; }
    float EnemyHealthAdd() const override { return 0.0f; }
    int Level() const override { return 5; }
    void OnSoldierKilled(int, bool) override {}
    void OnSoldierFirstDeath(int, const Vector3&, const std::string&) override {}
};

// 120 x 120 m of ground with rows of crates to hide behind.
NavGeometry Field(World& world, PhysicsWorld& physics) {
    NavGeometry g;
    g.AddBox({-60, -0.5f, -60}, {60, 0, 60});
    SceneObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {120, 1, 120};
    for (float x = -40; x <= 40; x += 8)
        for (float z : {-12.0f, 0.0f, 12.0f}) {
            const Vector3 c{x + (z == 0.0f ? 4.0f : 0.0f), 0.6f, z};
            const Vector3 size{2.0f, 1.2f, 0.6f};
            SceneObject* crate = world.CreateObject("Crate");
            crate->transform().SetPosition(c);
            crate->AddComponent<BoxCollider>()->size = size;
            g.AddBox(c - size * 0.5f, c + size * 0.5f);
        }
    physics.SyncTransforms();
    return g;
}

Vector3 SpawnPoint(int k, int count) {
    const int perSide = (count + 1) / 2;
    const int side = k % 2;
    const int i = k / 2;
    const float x = -40.0f + 80.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(perSide);
    return {x, 0.0f, side == 0 ? -28.0f : 28.0f};
}

struct Battle {
    Battle(int soldiers, bool lowCost) : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}), world(7), crowd(7) {
        Log::SetConsole(false);
        GameLayers::Apply();
        world.SetResources(&resources);
        physics = world.AddSystem<PhysicsWorld>();
        NavigationSystem* nav = world.AddSystem<NavigationSystem>(world, std::string());
        world.AddSystem<AnimationSystem>();
        SceneObject* registryObject = world.CreateObject("AI Controller");
        registryObject->AddComponent<ControllerScript>()->usePerformanceMode = lowCost;
        SoldierBattleLink::SetCurrent(&link);
        NavGeometry g = Field(world, *physics);
        nav->Build(g, NavMeshSettings{});
        auto enemy = Loader::FindTemplate(world, "Soldiers/Soldier_Prefab");
        auto ally = Loader::FindTemplate(world, "Soldiers/SoldierAssistant_Prefab");
        for (int k = 0; k < soldiers; ++k) {
            const bool north = k % 2 == 1;
            SceneObject* o = (north ? enemy : ally)->Instantiate(world, SpawnPoint(k, soldiers), Quaternion::Euler(0, north ? 180.0f : 0.0f, 0));
            // Nobody falls: the head count stays what the run measures.
            if (HealthScript* h = o->GetComponent<HealthScript>()) h->health = h->maxHealth = 1e9f;
        }
        // The same number of bare agents on the same ground, walking across and back.
        crowd.SetResources(&resources);
        PhysicsWorld* crowdPhysics = crowd.AddSystem<PhysicsWorld>();
        crowdNav = crowd.AddSystem<NavigationSystem>(crowd, std::string());
        NavGeometry cg = Field(crowd, *crowdPhysics);
        crowdNav->Build(cg, NavMeshSettings{});
        for (int k = 0; k < soldiers; ++k) {
            SceneObject* o = crowd.CreateObject("Agent");
            o->transform().SetPosition(SpawnPoint(k, soldiers));
            auto* a = o->AddComponent<NavAgent>();
            a->speed = 4.5f;
            a->radius = 0.4f;
            agents.push_back(a);
        }
    }
    ~Battle() { SoldierBattleLink::SetCurrent(nullptr); }

    void CrowdFrame() {
        // Like the soldiers, each agent is given a new destination now and then.
        if (crowd.time().frameCount() % 12 == 0)
            for (size_t k = 0; k < agents.size(); ++k) {
                NavAgent* a = agents[k];
                if (!a->hasDestination() || a->ReachedDestination()) {
                    const Vector3 p = a->transform().position();
                    a->SetDestination({p.x, 0.0f, p.z < 0.0f ? 20.0f : -20.0f});
                }
            }
        FrameLoop::RunFrame(crowd, kFrame);
    }

    BenchLink link;
    Resources resources;
    World world;
    World crowd;
    PhysicsWorld* physics = nullptr;
    NavigationSystem* crowdNav = nullptr;
    std::vector<NavAgent*> agents;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void SoldierBattleFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const bool lowCost = state.range(1) != 0;
    constexpr int kWarmUp = 300, kMeasured = 600;
    for (auto _ : state) {
        Battle battle(soldiers, lowCost);
        for (int i = 0; i < kWarmUp; ++i) {
            FrameLoop::RunFrame(battle.world, kFrame);
            battle.CrowdFrame();
        }
        std::vector<double> soldierMs, crowdMs;
        soldierMs.reserve(kMeasured);
        crowdMs.reserve(kMeasured);
        const uint64_t casts0 = battle.physics->queryCount();
        uint64_t allocs = 0;
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < kMeasured; ++i) {
            const uint64_t a0 = allocations.load(std::memory_order_relaxed);
            const auto t0 = Clock::now();
            FrameLoop::RunFrame(battle.world, kFrame);
            const auto t1 = Clock::now();
            allocs += allocations.load(std::memory_order_relaxed) - a0;
            battle.CrowdFrame();
            const auto t2 = Clock::now();
            soldierMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            crowdMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        const double casts = static_cast<double>(battle.physics->queryCount() - casts0);
        state.counters["p50_ms"] = Percentile(soldierMs, 0.5);
        state.counters["p99_ms"] = Percentile(soldierMs, 0.99);
        state.counters["crowd_p50_ms"] = Percentile(crowdMs, 0.5);
        state.counters["crowd_p99_ms"] = Percentile(crowdMs, 0.99);
        state.counters["ai_p50_ms"] = Percentile(soldierMs, 0.5) - Percentile(crowdMs, 0.5);
        state.counters["casts_per_frame"] = casts / kMeasured;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / kMeasured;
    }
    state.counters["soldiers"] = soldiers;
    state.counters["low_cost"] = lowCost ? 1 : 0;
}
BENCHMARK(SoldierBattleFrame)
    ->ArgsProduct({{8, 16, 32, 64, 128}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rv
