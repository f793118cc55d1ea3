// Physics costs: ray casts through our query layer beside raw Bullet on the same world (a
// 32k-triangle mesh and 200 boxes), and the step cost with 50 awake bodies.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>

#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// 128 x 128 quads of rolling ground (32768 triangles) and 200 boxes standing on it.
struct RayWorld {
    // Builds ground and boxes, runs a frame, then draws the rays. One seeded generator serves both
    // boxes and rays, so adding or reordering a draw changes whatever is drawn after it.
    RayWorld() {
        Log::SetConsole(false);
        physics = world.AddSystem<PhysicsWorld>();
        const int n = 128;
        const float cell = 2.0f;
        std::vector<Vector3> vertices;
        std::vector<uint32_t> triangles;
        // 128 quads need 129 vertices a side, hence the inclusive bounds. With 2 m cells the
        // ground runs from -128 to 128 on both axes, and its height stays within 2 m of zero.
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                vertices.push_back({(x - n / 2) * cell, std::sin(x * 0.3f) * std::cos(z * 0.2f) * 2.0f, (z - n / 2) * cell});
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                // Rows are n + 1 = 129 vertices apart. For x = 0, z = 1 the corners are a = 129, b
                // = 130, c = 258 and d = 259. The orders a, c, b and b, c, d both wind so that the
                // normal points up; this counts because the raw cast drops back faces and the rays
                // come down from above.
                uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        SceneObject* ground = world.CreateObject("Ground");
        ground->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
        Random random(3);
        for (int i = 0; i < 200; ++i) {
            SceneObject* box = world.CreateObject("Box");
            // Centred at height 3 and 6 m tall, a box spans heights 0 to 6.
            box->transform().SetPosition({random.Range(-120.0f, 120.0f), 3.0f, random.Range(-120.0f, 120.0f)});
            box->AddComponent<BoxCollider>()->size = {2, 6, 2};
        }
        // The new objects go through one full frame before a ray is cast at them.
        FrameLoop::RunFrame(world, 1.0f / 60.0f);
        for (int i = 0; i < 1024; ++i) {
            Vector3 from{random.Range(-120.0f, 120.0f), random.Range(3.0f, 12.0f), random.Range(-120.0f, 120.0f)};
            // The vertical part is always negative, so each ray goes downwards. Normalizing also
            // makes kRayLength a true distance in metres.
            Vector3 direction = Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.6f, -0.05f), random.Range(-1.0f, 1.0f)}.normalized();
            rays.emplace_back(from, direction);
        }
    }
    World world;
    // Points to the system owned by world and is valid for as long as world is.
    PhysicsWorld* physics;
    std::vector<std::pair<Vector3, Vector3>> rays;
};

// Built on the first call, which the benchmarks make before their timed loops, and reused by the
// three ray benchmarks so that they cast into one scene.
RayWorld& SharedRayWorld() {
    static RayWorld w;
    return w;
}

constexpr float kRayLength = 200.0f;

// Casts ray i, wrapping after 1024, and reports just whether it hit. The details written to hit
// are thrown away, but filling them is part of the measured cost.
bool OurRay(RayWorld& w, size_t i) {
    RaycastHit hit;
    const auto& [from, direction] = w.rays[i % w.rays.size()];
    return w.physics->Raycast(from, direction, hit, kRayLength, PhysicsWorld::kDefaultRaycastLayers);
}

// Casts the same ray i straight at the Bullet world behind our layer. Bullet wants an end point
// instead of a direction and length, so b lies 200 m along the unit direction. The callback's
// filter group and mask keep Bullet's defaults.
bool RawRay(RayWorld& w, size_t i) {
    const auto& [from, direction] = w.rays[i % w.rays.size()];
    btVector3 a(from.x, from.y, from.z);
    btVector3 b = a + btVector3(direction.x, direction.y, direction.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback callback(a, b);
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.physics->dynamicsWorld()->rayTest(a, b, callback);
    return callback.hasHit();
}

void BM_Raycast_Ours(benchmark::State& state) {
    RayWorld& w = SharedRayWorld();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OurRay(w, i++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast_Ours);

void BM_Raycast_RawBullet(benchmark::State& state) {
    RayWorld& w = SharedRayWorld();
    // Starts from ray 0 as the other variant does, so both walk the list in the same order.
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RawRay(w, i++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast_RawBullet);

// Both in one run, interleaved in blocks, so the ratio is measured under the same conditions.
void BM_Raycast_OverheadRatio(benchmark::State& state) {
    RayWorld& w = SharedRayWorld();
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, raw = 0.0;
    int64_t casts = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // 1024 is the size of the ray list, so each block casts every ray once and both blocks do
        // the same work.
        for (size_t i = 0; i < 1024; ++i) benchmark::DoNotOptimize(OurRay(w, i));
        auto t1 = Clock::now();
        for (size_t i = 0; i < 1024; ++i) benchmark::DoNotOptimize(RawRay(w, i));
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        raw += std::chrono::duration<double>(t2 - t1).count();
        casts += 1024;
    }
    // Times are summed over all iterations before dividing, so casts counts one side only. The
    // ratio compares time, not speed: 0.012 s for ours against 0.010 s raw gives 1.2, meaning ours
    // takes 20% longer.
    state.counters["ours_per_s"] = casts / ours;
    state.counters["raw_per_s"] = casts / raw;
    state.counters["ratio"] = ours / raw;
}
BENCHMARK(BM_Raycast_OverheadRatio)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep_50AwakeBodies(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    world.time().SetFixedDeltaTime(1.0f / 60.0f);
    PhysicsWorld* physics = world.AddSystem<PhysicsWorld>();
    SceneObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // 1 m thick and centred at -0.5, so the surface the bodies land on is at height 0.
    floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
    Random random(5);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world.CreateObject("Body");
        // Each body starts 1.2 m above the one before, from 1 m up to 59.8 m for the last, so they
        // come down one after another.
        o->transform().SetPosition({random.Range(-10.0f, 10.0f), 1.0f + i * 1.2f, random.Range(-10.0f, 10.0f)});
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->sleepThreshold = 0.0f;  // stays awake
        bodies.push_back(rb);
    }
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    int step = 0;
    for (auto _ : state) {
        // A kick now and then keeps the pile moving.
        if (++step % 30 == 0)
            for (Rigidbody* b : bodies) b->AddForce({random.Range(-2.0f, 2.0f), 4.0f, random.Range(-2.0f, 2.0f)}, ForceMode::VelocityChange);
        // The step is driven by hand, not by RunFrame, so the rest of a frame stays out of the
        // timing. Enter and Leave must stay paired around it.
        world.time().EnterFixedStep();
        physics->OnFixedStep(world);
        world.time().LeaveFixedStep();
    }
    int awake = 0;
    // Counted once after the run as a check on the setup: a reading of 50 confirms that the step
    // cost is for the full set of bodies.
    for (Rigidbody* b : bodies) awake += b->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_PhysicsStep_50AwakeBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
