// Character capsule moves per second on a floor among crates, and the motor update that drives it.
#include <benchmark/benchmark.h>

#include "characters/CharacterMotor.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Both benchmarks build the same yard and steer the walker round a circle, but they time different
// amounts of work. The first calls the controller's move directly; the second sets a direction on
// the motor and runs a whole frame, so its figure includes the rest of the world's update. The
// constructor runs one frame before handing the yard over, which keeps first-frame work out of
// both timings.
struct CrateYard {
    CrateYard() {
        Log::SetConsole(false);
        // The fixed step matches the frame length used below, so physics steps and frames advance
        // at the same rate.
        world.time().SetFixedDeltaTime(1.0f / 60.0f);
        physics = world.AddSystem<PhysicsWorld>();
        SceneObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
        // A fixed seed gives the same crate layout to both benchmarks and to each run.
        Random random(11);
        for (int i = 0; i < 100; ++i) {
            SceneObject* crate = world.CreateObject("Crate");
            crate->transform().SetPosition({random.Range(-40.0f, 40.0f), 0.5f, random.Range(-40.0f, 40.0f)});
            crate->AddComponent<BoxCollider>();
        }
        SceneObject* walker = world.CreateObject("Walker");
        walker->transform().SetPosition({0, 0.1f, 0});
        controller = walker->AddComponent<CharacterController>();
        // The capsule's lowest point is 1.01 - 1.85 / 2 = 0.085 above the object's position, so at
        // y = 0.1 it starts 0.185 above the floor's top at y = 0.
        controller->center = {0, 1.01f, 0};
        controller->radius = 0.25f;
        controller->height = 1.85f;
        FrameLoop::RunFrame(world, 1.0f / 60.0f);
    }
    World world;
    PhysicsWorld* physics;
    CharacterController* controller;
};

void BM_CharacterMove(benchmark::State& state) {
    CrateYard yard;
    int i = 0;
    for (auto _ : state) {
        // One turn takes 600 moves: i = 150 gives a quarter turn and a move of (0, -0.3, 0.15).
        // Unobstructed, the path is a circle of radius about 14.3, and the downward part keeps the
        // capsule pressed to the floor.
        float a = (i++ % 600) * (Mathf::PI * 2.0f / 600.0f);
        benchmark::DoNotOptimize(yard.controller->Move({std::cos(a) * 0.15f, -0.3f, std::sin(a) * 0.15f}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterMove);

void BM_CharacterMotorFrame(benchmark::State& state) {
    CrateYard yard;
    auto* motor = yard.controller->gameObject()->AddComponent<CharacterMotor>();
    motor->useFixedUpdate = false;
    // The new motor gets a frame of its own before timing, so its first update is not measured.
    FrameLoop::RunFrame(yard.world, 1.0f / 60.0f);
    int i = 0;
    for (auto _ : state) {
        float a = (i++ % 600) * (Mathf::PI * 2.0f / 600.0f);
        motor->inputMoveDirection = {std::cos(a), 1.0f, std::sin(a)};
        FrameLoop::RunFrame(yard.world, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterMotorFrame);

}  // namespace
}  // namespace rv
