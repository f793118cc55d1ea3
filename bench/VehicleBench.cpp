// Cost of a frame of physics and play with 12 cars driving their lanes, and with 6 enemy units
// (tanks on their springs, emplacements) besides (against the same frame with none: run all and
// compare), and of rebuilding a full skid trail's mesh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/TextLoader.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/BuildPaths.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "core/SpawnData.h"
#include "vehicles/CarRoute.h"
#include "vehicles/Skidmarks.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"

namespace rv {
namespace {

// Holds two separate measurements. FrameWithCars fills a flat world through VehicleManager,
// adopting the cars as children of a group object and spawning the units by name, then activates
// them together and times whole frames once they have been moving for two seconds.
// SkidTrailRebuild needs neither physics nor shared data: it fills a Skidmarks component once and
// times only the conversion of its marks into a mesh.
void FrameWithCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const int units = static_cast<int>(state.range(1));
    Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)});
    World world(3);
    world.SetResources(&resources);
    // Physics steps of 0.02 s against frames of 1/60 s make five steps for every six frames, so
    // some frames have no physics step and only the average over many is meaningful.
    world.time().SetFixedDeltaTime(0.02f);
    PhysicsWorld* physics = world.AddSystem<PhysicsWorld>();
    Data::Shared = std::make_shared<Dictionary>();
    TextLoader::LoadText(*Loader::LoadTextFile(world, "Data/Shared.txt"), *Data::Shared, "Shared.txt");
    SceneObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {600, 1, 600};
    VehicleManager::Initialize(world);
    SceneObject* group = world.CreateObject("Traffic");
    for (int i = 0; i < cars; ++i) {
        SceneObject* o = Loader::LoadTemplate(world, "Vehicles/TrafficSedan_Prefab", group);
        // Places the cars four to a row, 80 units apart: car 5 has its corner at x = 80, z = 80.
        const float x = static_cast<float>(i % 4) * 80.0f, z = static_cast<float>(i / 4) * 80.0f;
        o->transform().SetPosition({x + 20, 0.2f, z});
        o->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        // Each route is a square with sides of 60, which leaves 20 units between neighbours on the
        // grid. Car 0 starts at x = 20 on the side from (0, 0) to (60, 0), already turned along
        // it.
        o->AddComponent<CarRoute>()->points = {{x, 0, z}, {x + 60, 0, z}, {x + 60, 0, z - 60}, {x, 0, z - 60}};
        o->SetName("TrafficSedan_Prefab");
    }
    VehicleManager::AddVehiclesFromChildren(*group, VehicleManager::CONTROLLER::AI, false);
    const char* kinds[] = {"Tank", "Turret", "Tank", "MissileTurret", "Tank", "Turret"};
    for (int i = 0; i < units; ++i) {
        SpawnData spawn;
        // The units stand in a line at z = -120, from x = -80 to 70. No route reaches below z =
        // -60, so the cars' lanes stay 60 units clear of them.
        spawn.position = {static_cast<float>(i) * 30.0f - 80.0f, 0.3f, -120.0f};
        VehicleManager::AddVehicle(kinds[i % 6], VehicleManager::CONTROLLER::AI, spawn, false);
    }
    // Both groups were added before this call, so cars and units start together.
    VehicleManager::SetVehiclesActive(true);
    physics->SyncTransforms();
    for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(world, 1.0f / 60.0f);  // under way
    for (auto _ : state) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    state.SetLabel(std::to_string(cars) + " cars, " + std::to_string(units) + " units");
    // The statics are reset while the world still exists, as it is destroyed only on return.
    VehicleManager::ResetToDefaults();
    Data::ResetToDefaults();
}
BENCHMARK(FrameWithCars)->Args({0, 0})->Args({12, 0})->Args({12, 6})->Unit(benchmark::kMicrosecond);

void SkidTrailRebuild(benchmark::State& state) {
    World world(1);
    SceneObject* o = world.CreateObject("Skidmark");
    auto* marks = o->AddComponent<Skidmarks>();
    // -1 stands for no previous mark. Each call's result is passed to the next, which links the
    // marks into one continuous trail.
    int32_t last = -1;
    // Adds 100 marks more than the maximum, so the trail is full when it is measured.
    for (int i = 0; i < marks->maxMarks + 100; ++i)
        last = marks->AddSkidMark({0.0f, 0.0f, static_cast<float>(i) * 0.3f}, {0, 1, 0}, 0.5f, last);
    // Kept outside the loop, so every rebuild writes into the same mesh.
    Mesh mesh;
    for (auto _ : state) {
        marks->BuildMesh(mesh);
        // Keeps the compiler from dropping a build whose result is not otherwise used in the loop.
        benchmark::DoNotOptimize(mesh.triangles.data());
    }
    // A segment is two triangles of three indices each, hence the division by 6.
    state.SetLabel(std::to_string(mesh.triangles.size() / 6) + " segments");
}
BENCHMARK(SkidTrailRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
