// Cost of one follow step of the game camera: without an obstacle test, with the obstacle ray
// through our physics layer against an open scene, and against a wall that pulls the camera in.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "app/GameStatics.h"
#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The world keeps a pointer to the resources, so they are declared before it and destroyed after
// it. Camera state is static, which means only one of these scenes can be alive at a time.
struct CameraScene {
    explicit CameraScene(bool physics, bool wall) {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        auto text = resources.ReadText("Data/Shared.txt");
        if (!text) throw std::runtime_error("content/Data/Shared.txt is missing");
        TextLoader::LoadText(*text, *Data::Shared, "Shared.txt");
        world.SetResources(&resources);
        // Without physics the boxes below are still created, so the variants differ in the ray and
        // not in the number of objects.
        PhysicsWorld* p = physics ? world.AddSystem<PhysicsWorld>() : nullptr;
        // Ten rows of twenty blocks, 12 units apart, all in front of the hero's start. Block 45 is
        // column 5 of row 2, so it stands at x = -60, z = 44.
        for (int i = 0; i < 200; ++i) {
            SceneObject* block = world.CreateObject("Block");
            block->transform().SetPosition({static_cast<float>(i % 20) * 12.0f - 120.0f, 2, static_cast<float>(i / 20) * 12.0f + 20.0f});
            block->AddComponent<BoxCollider>()->size = {4, 4, 4};
        }
        if (wall) {
            SceneObject* w = world.CreateObject("Wall");
            // The wall is half a unit thick and covers z from -2.75 to -2.25, just behind a hero
            // standing at z = 0.
            w->transform().SetPosition({0, 2, -2.5f});
            w->AddComponent<BoxCollider>()->size = {20, 20, 0.5f};
        }
        // Done once, after the last box is placed. The boxes never move again, so the timed steps
        // need no further sync.
        if (p) p->SyncTransforms();
        CameraManager::Initialize(world);
        CameraManager::AddCamera();
        hero = world.CreateObject("Hero");
        CameraManager::UpdateSettings("Ravozi", hero);
        // A constant reading for every axis keeps real input devices out of the figures and gives
        // each step the same input.
        CameraManager::activeCameraScript->axisReader = [](std::string_view) { return 0.5f; };
        // This follows UpdateSettings so that the override is applied last, on top of the named
        // settings.
        if (!physics) CameraManager::UpdateSetting("rayCasting", false);
    }
    // Runs before the members are destroyed, so the static camera state is cleared while the hero
    // and the world still exist.
    ~CameraScene() { CameraManager::ResetToDefaults(); }
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    World world{3};
    SceneObject* hero = nullptr;
};

void Step(benchmark::State& state, bool physics, bool wall) {
    CameraScene scene(physics, wall);
    CameraScript& script = *CameraManager::activeCameraScript.get();
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.01f;
        // In the open the hero advances 0.01 units a step, giving the camera a new target each
        // time. With the wall he stays at zero, otherwise he would walk away from it and the
        // camera would stop being blocked.
        scene.hero->transform().SetPosition({0, 0, wall ? 0.0f : z});
        script.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CameraFollowStepNoRay(benchmark::State& s) { Step(s, false, false); }
void BM_CameraFollowStepOpenScene(benchmark::State& s) { Step(s, true, false); }
void BM_CameraFollowStepBehindWall(benchmark::State& s) { Step(s, true, true); }
BENCHMARK(BM_CameraFollowStepNoRay);
BENCHMARK(BM_CameraFollowStepOpenScene);
BENCHMARK(BM_CameraFollowStepBehindWall);

}  // namespace
}  // namespace rv
