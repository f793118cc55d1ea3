// Offscreen frame cost of a city-like scene on the GL backend (Mesa llvmpipe at 1280x720):
// 3000 boxes of varied sizes, 60 capsule characters, 10 particle systems and a HUD of 40 quads.
// The same scene with batching defeated (every box its own surface state) gives the ratio that
// instancing buys, the same scene without the sun's shadow pass what shadows cost, and the null
// backend the CPU cost of gathering and culling alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Fills the world with the same city for each variant. The seed is fixed and neither flag adds or
// removes a random draw, so sizes and shades are identical and differences in cost come from the
// flags.
void BuildCity(World& w, bool distinctSurfaces, bool shadows = true) {
    Random rnd(42);
    auto* settings = w.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 60.0f;
    settings->fogEndDistance = 450.0f;
    SceneObject* sun = w.CreateObject("SunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    // Strength 0 is what makes the variant without shadows; the light itself stays, so the
    // lighting work is still there.
    sun->AddComponent<Light>()->shadowStrength = shadows ? 0.8f : 0.0f;
    SceneObject* cam = w.CreateObject("Camera");
    cam->transform().SetPosition({3, 12, -20});
    cam->transform().SetEulerAngles({10, 20, 0});
    auto* camera = cam->AddComponent<Camera>();
    // Reaches 150 m past the fog's end distance. The block grid extends to x = 708, so part of it
    // lies beyond the far plane.
    camera->farClipPlane = 600.0f;

    SceneObject* ground = w.CreateObject("Ground");
    ground->transform().SetPosition({300, 0, 300});
    ground->transform().SetLocalScale({70, 1, 70});
    ground->AddComponent<MeshRenderer>()->mesh = "plane";
    // 3000 blocks on a 60 x 50 grid of 12 m plots.
    for (int i = 0; i < 3000; ++i) {
        SceneObject* o = w.CreateObject("Block");
        // Drawn in the order width, height, depth, then shade below. Changing the order or number
        // of draws gives a different city, and results no longer compare with earlier ones.
        float wdt = rnd.Range(4.0f, 10.0f), h = rnd.Range(3.0f, 40.0f), d = rnd.Range(4.0f, 10.0f);
        // The remainder picks the column and the quotient the row: block 125 is column 5, row 2,
        // so x = 60 and z = 24. Half the height as y puts the base on the ground.
        o->transform().SetPosition({static_cast<float>(i % 60) * 12.0f, h * 0.5f, static_cast<float>(i / 60) * 12.0f});
        o->transform().SetLocalScale({wdt, h, d});
        auto* r = o->AddComponent<MeshRenderer>();
        float shade = rnd.Range(0.5f, 0.9f);
        r->color = Color(shade, shade * 0.97f, shade * 0.92f);
        // Gives each block its own offset, from 0 for the first to 2.999 for the last, so no two
        // share a surface state. The shade differs per block in both variants, so it is not what
        // separates them.
        if (distinctSurfaces) r->textureOffset = {static_cast<float>(i) * 0.001f, 0.0f};
    }
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = w.CreateObject("Soldier");
        // Ten to a row, 2 m apart, with rows 12 m apart: soldier 37 stands at x = 20, z = 42. Rows
        // fall midway between block rows, and as blocks are at most 10 m deep, at least 2 m of
        // street is left there.
        o->transform().SetPosition({6.0f + static_cast<float>(i % 10) * 2.0f, 1.0f, 6.0f + static_cast<float>(i / 10) * 12.0f});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = "capsule";
        r->color = Color(0.3f, 0.4f, 0.25f);
    }
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = w.CreateObject("Smoke");
        // Kept inactive while the fields are set, so the system becomes active with its full
        // configuration and not with default values.
        o->SetActive(false);
        o->transform().SetPosition({6.0f + static_cast<float>(i) * 12.0f, 1.0f, 18.0f + static_cast<float>(i % 3) * 12.0f});
        o->transform().SetEulerAngles({-90, 0, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emissionRate = 40.0f;
        ps->startLifetime = 2.0f;
        ps->startSpeed = 3.0f;
        ps->startColor = Color(0.6f, 0.6f, 0.6f, 0.8f);
        ps->endColor = Color(0.6f, 0.6f, 0.6f, 0.0f);
        // A different seed for each system keeps the plumes from being copies of one another,
        // while each run still repeats them.
        ps->seed = i + 1;
        o->SetActive(true);
        // Runs for one full particle lifetime in advance. At 40 a second living 2 s, about 80
        // particles are alive by then, so the measured frames start with a full plume and not one
        // still growing.
        ps->Simulate(2.0f);
    }
}

// Lays out ten columns by four rows in pixels, with corners listed in order around each rectangle.
// Quad 23 is column 3, row 2, so it starts at x = 380, y = 340. The last one ends at 1190 by 540,
// inside the 1280 by 720 frame.
std::vector<UIQuad> Hud() {
    std::vector<UIQuad> quads;
    for (int i = 0; i < 40; ++i) {
        float x = 20.0f + static_cast<float>(i % 10) * 120.0f, y = 20.0f + static_cast<float>(i / 10) * 160.0f;
        UIQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + 90, y};
        q.corners[2] = {x + 90, y + 40};
        q.corners[3] = {x, y + 40};
        q.color = Color(0.1f, 0.1f, 0.15f, 0.6f);
        quads.push_back(q);
    }
    return quads;
}

// Drives frames by hand: advance the clock, step the particles, render. No other component updates
// are run. The search for particle systems is inside the timed part.
void RunFrames(benchmark::State& state, World& world, RenderSystem& system) {
    for (auto _ : state) {
        world.time().BeginFrame(1.0f / 60.0f);
        for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) ps->Step(1.0f / 60.0f);
        system.OnRender(world);
    }
    // These figures describe the last rendered frame and are not averages over the run.
    const RenderStats& s = system.lastStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["culled"] = s.culled;
    state.counters["triangles"] = s.triangles;
}

void CityOffscreen(benchmark::State& state, bool distinctSurfaces, bool shadows = true) {
    Log::SetConsole(false);
    std::string error;
    auto window = Window::Open("bench", kWidth, kHeight, true, false, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL window: " + error).c_str());
        return;
    }
    auto gl = GLRenderer::Create(*window, error);
    if (!gl) {
        state.SkipWithError(("no GL renderer: " + error).c_str());
        return;
    }
    // The next block moves gl into the render system, which then owns the renderer. This plain
    // pointer is kept to submit the HUD and is valid only while the world lives.
    GLRenderer* renderer = gl.get();
    {
        // The world, and the renderer with it, goes at the end of this block while the window that
        // the renderer was created on is still open.
        World world(1);
        RenderSystem* system = world.AddSystem<RenderSystem>(world, std::move(gl));
        BuildCity(world, distinctSurfaces, shadows);
        renderer->SubmitUI(Hud());
        system->OnRender(world);  // uploads and first-use costs out of the timing
        RunFrames(state, world, *system);
    }
}

void BM_RenderCityOffscreenInstanced(benchmark::State& state) { CityOffscreen(state, false); }
void BM_RenderCityOffscreenUnbatched(benchmark::State& state) { CityOffscreen(state, true); }
void BM_RenderCityOffscreenNoShadows(benchmark::State& state) { CityOffscreen(state, false, false); }

// Builds the same batched, shadowed city and HUD without opening a window, so it also runs where
// no GL is available. The null renderer is given the same frame size as the window.
void BM_RenderCityNullBackend(benchmark::State& state) {
    Log::SetConsole(false);
    World world(1);
    RenderSystem* system = world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>(kWidth, kHeight));
    BuildCity(world, false);
    system->renderer().SubmitUI(Hud());
    RunFrames(state, world, *system);
}

// At least three seconds of measuring, so that slow software-rendered frames still add up to a
// usable number of iterations.
BENCHMARK(BM_RenderCityOffscreenInstanced)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderCityOffscreenUnbatched)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderCityOffscreenNoShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderCityNullBackend)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rv
