// The city level: generating it from its description, loading the generated template into a world
// with physics (what a scene load pays), building its navigation mesh without a cache, and one
// offscreen frame of it on the GL backend from the preview camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

const std::string kDescription = std::string(RAVOZI_SOURCE_DIR) + "/content/City/City.txt";

void BM_CityGenerate(benchmark::State& state) {
    CityBuilder::Stats stats;
    size_t bytes = 0;
    for (auto _ : state) {
        CityDescription d = CityDescription::Load(kDescription);
        std::string text = CityBuilder::BuildJson(d, &stats);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["objects"] = stats.objects;
    state.counters["colliders"] = stats.colliders;
    state.counters["kilobytes"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_CityGenerate)->Unit(benchmark::kMillisecond);

std::shared_ptr<const Template> CityTemplate(Resources& resources) {
    std::string text = CityBuilder::BuildJson(CityDescription::Load(kDescription));
    return TemplateParser(resources).ParseTemplateText(text, "Prefabs/City/City.json", "City/City");
}

// Parse and build: the part of a scene load the city costs, physics included.
void BM_CityLoad(benchmark::State& state) {
    Log::SetConsole(false);
    Resources resources(Resources::DefaultRoots());
    std::string text = CityBuilder::BuildJson(CityDescription::Load(kDescription));
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        auto* physics = world->AddSystem<PhysicsWorld>();
        auto t = TemplateParser(resources).ParseTemplateText(text, "Prefabs/City/City.json", "City/City");
        t->Instantiate(*world);
        physics->SyncTransforms();
        state.PauseTiming();  // tearing the world down is not part of loading
        state.counters["colliders"] = static_cast<double>(physics->colliderCount());
        world.reset();
        state.ResumeTiming();
    }
}

// The mesh a first visit builds (later visits read it from the cache).
void BM_CityNavBuildUncached(benchmark::State& state) {
    Log::SetConsole(false);
    Resources resources(Resources::DefaultRoots());
    auto t = CityTemplate(resources);
    World world;
    world.AddSystem<PhysicsWorld>();
    auto* nav = world.AddSystem<NavigationSystem>(world, std::string());
    t->Instantiate(world);
    for (auto _ : state) {
        if (!nav->BuildForScene()) {
            state.SkipWithError(nav->lastError().c_str());
            return;
        }
    }
    state.counters["vertices"] = static_cast<double>(nav->Vertices().size());
}

void BM_CityFrameOffscreen(benchmark::State& state) {
    Log::SetConsole(false);
    std::string error;
    auto window = Window::Open("bench", 1280, 720, true, false, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL window: " + error).c_str());
        return;
    }
    auto gl = GLRenderer::Create(*window, error);
    if (!gl) {
        state.SkipWithError(("no GL renderer: " + error).c_str());
        return;
    }
    Resources resources(Resources::DefaultRoots());
    auto t = CityTemplate(resources);
    World world(1);
    world.SetResources(&resources);
    RenderSystem* system = world.AddSystem<RenderSystem>(world, std::move(gl));
    t->Instantiate(world);
    auto* settings = world.CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 120.0f;
    settings->fogEndDistance = 900.0f;
    // The preview scene's camera: over the residential blocks, looking at the towers.
    SceneObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({200, 70, 120});
    cam->transform().SetEulerAngles({22, 40, 0});
    cam->AddComponent<Camera>()->farClipPlane = 1600.0f;
    system->OnRender(world);  // uploads and first-use costs out of the timing
    for (auto _ : state) {
        world.time().BeginFrame(1.0f / 60.0f);
        system->OnRender(world);
    }
    const RenderStats& s = system->lastStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["culled"] = s.culled;
}

BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityNavBuildUncached)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CityFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace rv
