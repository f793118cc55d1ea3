// The physics layer against raw Bullet on the same world: the city of story mission 3 as the game
// loads it. Ray casts through PhysicsWorld::Raycast beside btCollisionWorld::rayTest with the
// same flags, and the game's fixed step (transforms in, Bullet's step, transforms out, contact
// events) beside Bullet's own stepSimulation, interleaved in blocks so both see the same load.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "missions/MissionManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

using Clock = std::chrono::steady_clock;

// The ratio is only compared and printed at the end; main returns 0 whether the goal is met or
// not.
constexpr double kRayGoal = 1.1;
constexpr float kRayLength = 200.0f;
// One block casts the whole list of 1024 rays with each side, so a run times 40 * 1024 = 40960
// casts per side.
constexpr int kBlocks = 40;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Starts the game headless with a fixed seed and runs frames until the mission is under way or 60
// seconds have passed on the world's clock, then 300 frames more. Arguments that do not parse end
// the process with code 2.
std::unique_ptr<Engine> BootMission(int mission) {
    EngineConfig config;
    std::string error;
    std::string dataDir = (std::filesystem::temp_directory_path() / "ravozi-compare-physics").string();
    // Emptied first, so nothing an earlier run saved can change the world being measured.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::vector<std::string> args = {"--headless", "--mission", std::to_string(mission), "--data-dir", dataDir, "--seed", "5"};
    if (!CommandLine::Parse(args, config, error)) {
        std::fprintf(stderr, "compare_physics: %s\n", error.c_str());
        std::exit(2);
    }
    auto engine = std::make_unique<Engine>(config);
    // Cleared before the scene loads, because the loop below takes this static flag turning true
    // as the sign that the mission has begun.
    MissionManager::missionInProgress = false;
    engine->scenes().LoadSceneNow("StartUp");
    World& world = engine->world();
    while (!MissionManager::missionInProgress && world.time().realtimeSinceStartup() < 60.0)
        engine->Frame(config.fixedFrameStep);
    // Let the loose props settle as they do in play.
    for (int i = 0; i < 300; ++i) engine->Frame(config.fixedFrameStep);
    return engine;
}

struct Rays {
    std::vector<std::pair<Vector3, Vector3>> list;  // origin, unit direction
};

// Rays from head height anywhere over the city's bounds, mostly level with a slight downward
// slant, as the game's shots and sight checks are.
Rays MakeRays(const btDiscreteDynamicsWorld& bullet) {
    // The box starts inside out, so the first object accepted replaces both corners.
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    const auto& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btVector3 a, b;
        objects[i]->getCollisionShape()->getAabb(objects[i]->getWorldTransform(), a, b);
        // Skips shapes with a corner more than 10000 units from the origin (1e8 is that distance
        // squared). A Bullet static plane, for one, reports a practically endless box, which would
        // scatter the rays far outside the city.
        if (a.length2() > 1e8f || b.length2() > 1e8f) continue;
        lo.setMin(a);
        hi.setMax(b);
    }
    // The fixed seed gives the same rays again for the same bounds, so runs can be compared.
    Random random(11);
    Rays rays;
    for (int i = 0; i < 1024; ++i) {
        Vector3 from{random.Range(lo.x(), hi.x()), random.Range(1.0f, 3.0f), random.Range(lo.z(), hi.z())};
        Vector3 direction =
            Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.15f, 0.02f), random.Range(-1.0f, 1.0f)}.normalized();
        rays.list.emplace_back(from, direction);
    }
    return rays;
}

// The hit details are filled in as the game would have them, but the caller counts just the yes or
// no.
bool GameRay(PhysicsWorld& physics, const std::pair<Vector3, Vector3>& ray) {
    RaycastHit hit;
    return physics.Raycast(ray.first, ray.second, hit, kRayLength, PhysicsWorld::kDefaultRaycastLayers);
}

bool RawRay(btDiscreteDynamicsWorld& bullet, const std::pair<Vector3, Vector3>& ray) {
    btVector3 a(ray.first.x, ray.first.y, ray.first.z);
    // Bullet takes two end points instead of a direction and a length. From (10, 2, 5) along (1,
    // 0, 0) the ray ends at (210, 2, 5), which relies on the direction being of unit length.
    btVector3 b = a + btVector3(ray.second.x, ray.second.y, ray.second.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback callback(a, b);
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet.rayTest(a, b, callback);
    return callback.hasHit();
}

}  // namespace
}  // namespace rv

int main() {
    using namespace rv;
    Log::SetConsole(false);
    auto engine = BootMission(3);
    World& world = engine->world();
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    if (!physics) {
        std::fprintf(stderr, "compare_physics: the game has no physics world\n");
        return 1;
    }
    // This is the game's own Bullet world, not a copy, so both sides query and step the same
    // bodies.
    btDiscreteDynamicsWorld& bullet = *physics->dynamicsWorld();
    Rays rays = MakeRays(bullet);

    // --- rays ---
    int hitsGame = 0, hitsRaw = 0;
    double gameRays = 0.0, rawRays = 0.0;
    for (int block = 0; block < kBlocks; ++block) {
        // The middle timestamp closes the game's span and opens the raw one. Adding up the hits
        // gives the report a cross-check and keeps the casts' results in use.
        auto t0 = Clock::now();
        for (const auto& r : rays.list) hitsGame += GameRay(*physics, r) ? 1 : 0;
        auto t1 = Clock::now();
        for (const auto& r : rays.list) hitsRaw += RawRay(bullet, r) ? 1 : 0;
        auto t2 = Clock::now();
        gameRays += Seconds(t0, t1);
        rawRays += Seconds(t1, t2);
    }
    const double casts = static_cast<double>(kBlocks) * static_cast<double>(rays.list.size());

    // --- steps: the game's fixed step and Bullet's own, alternating on the same world ---
    const float dt = world.time().fixedDeltaTime();
    double gameStep = 0.0, rawStep = 0.0;
    const int steps = 600;
    // Every pass moves the world on twice, once by the game's step and once by Bullet's, so 600
    // passes make 1200 steps and the two sides meet nearly the same state.
    for (int i = 0; i < steps; ++i) {
        auto t0 = Clock::now();
        // The clock is put into its fixed step around the call, as OnFixedStep is run here by hand
        // and not by the engine's frame.
        world.time().EnterFixedStep();
        physics->OnFixedStep(world);
        world.time().LeaveFixedStep();
        auto t1 = Clock::now();
        // With zero substeps allowed, Bullet takes one step of exactly dt and does not save up
        // time, so one call is one step.
        bullet.stepSimulation(dt, 0, dt);
        auto t2 = Clock::now();
        gameStep += Seconds(t0, t1);
        rawStep += Seconds(t1, t2);
    }
    // Counted after the timed steps, so it describes the world as they left it.
    int awake = 0;
    std::vector<Rigidbody*> bodies = world.FindObjectsOfType<Rigidbody>();
    for (Rigidbody* b : bodies) awake += b->IsSleeping() ? 0 : 1;

    const double rayRatio = gameRays / rawRays;
    std::printf("world: story mission 3, %zu colliders, %zu bodies (%d awake), %zu touching pairs\n", physics->colliderCount(),
                physics->bodyCount(), awake, physics->contactPairCount());
    // Seconds over casts, times 1e6, is microseconds per cast: 0.4096 s over 40960 casts prints as
    // 10.00.
    std::printf("ray cast:     game %7.2f us  raw Bullet %7.2f us  ratio %.3f (goal <= %.1f)  hits %d / %d\n",
                gameRays / casts * 1e6, rawRays / casts * 1e6, rayRatio, kRayGoal, hitsGame, hitsRaw);
    std::printf("physics step: game %7.2f us  raw Bullet %7.2f us  ratio %.3f\n", gameStep / steps * 1e6, rawStep / steps * 1e6,
                gameStep / rawStep);
    std::printf("ray ratio <= %.1f: %s\n", kRayGoal, rayRatio <= kRayGoal ? "yes" : "no");
    return 0;
}
