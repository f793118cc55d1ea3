// Navigation costs beside raw Detour on the same mesh: path queries, crowd updates by agent
// count, and the build and cache-hit time of a 200 x 200 m map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Both crowd variants advance by this same step, otherwise their update costs could not be
// compared.
constexpr float kStep = 1.0f / 60.0f;

// Ground of `size` metres with a grid of 1 m crates every 6 m: plenty of corners to path around.
NavGeometry CrateField(float size) {
    NavGeometry g;
    const float h = size * 0.5f;
    // The slab's top face is at y = 0, which is where the crates stand and where Pairs puts its
    // points.
    g.AddBox({-h, -0.5f, -h}, {h, 0.0f, h});
    // Crates start 6 m in from one edge and stop at least 3 m short of the other. For size 100 the
    // centres run from -44 to 46, giving 16 per axis and 256 crates; for size 200 they run from
    // -94 to 92, giving 32 per axis and 1024.
    for (float x = -h + 6.0f; x < h - 3.0f; x += 6.0f)
        for (float z = -h + 6.0f; z < h - 3.0f; z += 6.0f) g.AddBox({x - 0.5f, 0.0f, z - 0.5f}, {x + 0.5f, 1.0f, z + 0.5f});
    return g;
}

// Builds the 100 m mesh on the first call and keeps it in a static, so both path query benchmarks
// search the very same mesh and pay for the build outside their timed loops. The crowd benchmarks
// build their own.
const NavMesh& SharedMesh() {
    static std::unique_ptr<NavMesh> mesh = [] {
        Log::SetConsole(false);
        NavMeshBuilder b;
        return b.Build(CrateField(100.0f), NavMeshSettings{});
    }();
    return *mesh;
}

// Draws count pairs of points on the ground within half metres of the centre. The seed is fixed,
// so equal arguments give equal pairs: that is what lets our variant and the raw one work on the
// same input. Points are not tested against crates, so one may fall inside a crate.
std::vector<std::pair<Vector3, Vector3>> Pairs(float half, int count) {
    Random random(7);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    auto point = [&] { return Vector3{random.Range(-half, half), 0.0f, random.Range(-half, half)}; };
    for (int i = 0; i < count; ++i) pairs.emplace_back(point(), point());
    return pairs;
}

void BM_NavPathQuery_Ours(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    auto pairs = Pairs(45.0f, 256);
    NavPath path;
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps at 256, so a long run repeats the pairs in the same order. The 45 m
        // range keeps points 5 m inside the ground's edge at 50 m.
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(mesh.CalculatePath(a, b, path));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavPathQuery_Ours);

// Does by hand the steps of a Detour path query: snap both ends to the mesh, find the corridor of
// polygons, then pull it straight into corner points. It borrows the query object and filter of
// the shared mesh, so mesh and area rules match those of the other variant.
void BM_NavPathQuery_RawDetour(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    auto pairs = Pairs(45.0f, 256);
    dtNavMeshQuery* q = mesh.query();
    const dtQueryFilter* filter = &mesh.filter();
    // Half extents of the search box, so snapping looks 2 m each way along each axis. A point that
    // falls in a 1 m crate can still find ground beside it.
    const float ext[3] = {2.0f, 2.0f, 2.0f};
    dtPolyRef polys[NavMesh::kMaxPathPolys];
    // Three floats for each corner, so the buffer holds as many corners as findStraightPath is
    // allowed to return.
    float straight[NavMesh::kMaxPathPolys * 3];
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        dtPolyRef sr = 0, er = 0;
        float sp[3], ep[3];
        q->findNearestPoly(&a.x, ext, filter, &sr, sp);
        q->findNearestPoly(&b.x, ext, filter, &er, ep);
        int n = 0, ns = 0;
        q->findPath(sr, er, sp, ep, filter, polys, &n, NavMesh::kMaxPathPolys);
        // n stays 0 when no corridor was found, and then there is nothing to straighten. The two
        // null arguments decline the per-corner flags and polygon references.
        if (n > 0) q->findStraightPath(sp, ep, polys, n, straight, nullptr, nullptr, &ns, NavMesh::kMaxPathPolys);
        benchmark::DoNotOptimize(ns);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavPathQuery_RawDetour);

// Agents walk to random points and get a new one on arrival; both variants see the same points.
void BM_NavCrowdUpdate_Ours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    auto* nav = world.AddSystem<NavigationSystem>(world, std::string());
    nav->Build(CrateField(100.0f), NavMeshSettings{});
    // The first count pairs give each agent its start and first destination. The whole list then
    // supplies new destinations: 32 agents share 256 pairs.
    auto targets = Pairs(45.0f, count * 8);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = world.CreateObject("Agent");
        o->transform().SetPosition(targets[static_cast<size_t>(i)].first);
        agents.push_back(o->AddComponent<NavAgent>());
        agents.back()->SetDestination(targets[static_cast<size_t>(i)].second);
    }
    size_t next = 0;
    // Half a second of untimed steps lets agents get their paths and pick up speed, so timing does
    // not begin with a crowd at rest.
    for (int warm = 0; warm < 30; ++warm) FrameLoop::RunFrame(world, kStep);
    for (auto _ : state) {
        for (NavAgent* a : agents)
            if (a->ReachedDestination()) a->SetDestination(targets[next++ % targets.size()].second);
        FrameLoop::RunFrame(world, kStep);
    }
    state.counters["agents"] = count;
}
BENCHMARK(BM_NavCrowdUpdate_Ours)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdUpdate_RawDetour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NavMeshBuilder b;
    std::unique_ptr<NavMesh> mesh = b.Build(CrateField(100.0f), NavMeshSettings{});
    dtCrowd* crowd = dtAllocCrowd();
    // The crowd keeps a pointer to the mesh without owning it, so mesh has to outlive the crowd.
    crowd->init(NavigationSystem::kMaxAgents, 2.0f, mesh->detour());
    crowd->getEditableFilter(0)->setIncludeFlags(NavMesh::kFlagWalk);
    auto targets = Pairs(45.0f, count * 8);
    const float ext[3] = {2.0f, 2.0f, 2.0f};
    // Snaps p to the mesh and sends the agent there, because Detour takes a polygon reference
    // along with the position. If nothing lies within the search box, ref stays 0, Detour refuses
    // the request and the agent keeps the target it had.
    auto request = [&](int idx, const Vector3& p) {
        dtPolyRef ref = 0;
        float np[3];
        mesh->query()->findNearestPoly(&p.x, ext, crowd->getFilter(0), &ref, np);
        crowd->requestMoveTarget(idx, ref, np);
    };
    for (int i = 0; i < count; ++i) {
        // Zeroing the struct matters: the query filter type and avoidance type are not set below,
        // and 0 selects filter 0, the one given the walk flag above.
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 6.0f;
        p.pathOptimizationRange = 15.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        int idx = crowd->addAgent(&targets[static_cast<size_t>(i)].first.x, &p);
        request(idx, targets[static_cast<size_t>(i)].second);
    }
    size_t next = 0;
    for (int warm = 0; warm < 30; ++warm) crowd->update(kStep, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // Looking agents up by i works because Detour hands out the first free slot, so an
            // empty crowd numbers them 0, 1, 2 and so on, and none is removed here.
            const dtCrowdAgent* a = crowd->getAgent(i);
            // Arrival is a squared distance on the ground plane, so 0.01 means 0.1 m: at 0.08 m
            // the value is 0.0064 and the agent gets a new point, at 0.12 m it is 0.0144 and it
            // walks on. The distance is taken to the snapped target, not to the point first asked
            // for.
            if (dtVdist2DSqr(a->npos, a->corridor.getTarget()) < 0.01f) request(i, targets[next++ % targets.size()].second);
        }
        crowd->update(kStep, nullptr);
    }
    // Has to come before the function ends and mesh is destroyed, since the crowd refers to it.
    dtFreeCrowd(crowd);
    state.counters["agents"] = count;
}
BENCHMARK(BM_NavCrowdUpdate_RawDetour)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild_200m(benchmark::State& state) {
    NavGeometry g = CrateField(200.0f);
    for (auto _ : state) {
        NavMeshBuilder b;
        benchmark::DoNotOptimize(b.Build(g, NavMeshSettings{}));
    }
}
// The count is fixed at three, so the library does not search for an iteration count by repeating
// a slow build.
BENCHMARK(BM_NavMeshBuild_200m)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavMeshCacheHit_200m(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "ravozi-navbench-cache";
    NavMeshCache cache(folder.string());
    NavGeometry g = CrateField(200.0f);
    const uint64_t key = NavMeshCache::Key(g, NavMeshSettings{});
    {
        // Fills the cache before timing, so the loop looks up a key that has been saved. Geometry
        // and settings stay unchanged, so the key computed in the loop equals this one.
        NavMeshBuilder b;
        cache.Save(key, *b.Build(g, NavMeshSettings{}));
    }
    for (auto _ : state) {
        // The key is part of a hit: hashing the geometry is paid on every scene load.
        benchmark::DoNotOptimize(cache.Load(NavMeshCache::Key(g, NavMeshSettings{})));
    }
    // Removes the folder with the saved mesh, so a later run starts by writing its own.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NavMeshCacheHit_200m)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rv
