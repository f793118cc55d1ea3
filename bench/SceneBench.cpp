// Costs of the engine core: per-frame updates, template instantiation, sequence resumes.
#include <benchmark/benchmark.h>

#include "platform/app/FrameLoop.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

struct Spinner : Component {
    float angle = 0.0f;
    // 90 degrees a second comes to 1.5 per frame at 60 frames a second: just enough work that the
    // figure is mostly the cost of calling Update.
    void Update() override { angle += 90.0f * time().deltaTime(); }
};

struct Idle : Component {};

void BM_UpdateComponents(benchmark::State& state) {
    World world;
    // A fixed step of a whole second against frames of 1/60 s means a fixed step falls due in
    // about one frame of 60, which keeps it from weighing on the result.
    world.time().SetFixedDeltaTime(1.0f);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("S")->AddComponent<Spinner>();
    // A tenth of the objects carry a component without Update, which must cost nothing.
    for (int i = 0; i < n / 10; ++i) world.CreateObject("I")->AddComponent<Idle>();
    // The first frame after creation is run untimed, so one-time start-up work is not counted.
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    for (auto _ : state) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    // Counts only the n Spinners; the n / 10 Idle objects are left out, though their cost, if any,
    // would show in the frame time.
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("time is per frame; items are component updates");
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

struct BenchPart : Component {
    int hp = 0;
    float speed = 0.0f;
    Vector3 offset;
    // Ties names in template text to members. They must match the keys used in the JSON below.
    static void DescribeFields(FieldTable& f) {
        f.Add("hp", &BenchPart::hp).Add("speed", &BenchPart::speed).Add("offset", &BenchPart::offset);
    }
};
// Lets the parser create this component from the "type":"BenchPart" text.
RV_REGISTER_COMPONENT(BenchPart);

void BM_InstantiateTemplate(benchmark::State& state) {
    // A character-sized template: a root with 12 parts, each with one component.
    std::string json = R"({"components":[{"type":"BenchPart","hp":100}],"children":[)";
    // The index test puts a comma before each part except the first, which keeps the array valid
    // JSON.
    for (int i = 0; i < 12; ++i)
        json += std::string(i ? "," : "") + R"({"name":"Part)" + std::to_string(i) +
                R"(","position":[0,1,0],"components":[{"type":"BenchPart","speed":2.5,"offset":[1,2,3]}]})";
    json += "]}";
    Resources res({"."});
    // Parsed once, outside the loop, so text parsing is not part of the instantiation cost.
    auto t = TemplateParser(res).ParseTemplateText(json, "bench", "Bench");
    World world;
    for (auto _ : state) {
        SceneObject* o = t->Instantiate(world, Vector3{1, 0, 1}, Quaternion::identity());
        benchmark::DoNotOptimize(o);
        // Destroying at once keeps the world from growing with each iteration. It is timed
        // together with the instantiation.
        world.DestroyImmediate(o);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("templates/s (13 objects each)");
}
BENCHMARK(BM_InstantiateTemplate);

struct Looper : Component {
    Sequence Loop() {
        // Never finishes by itself: each resume does nothing but wait again, so what is measured
        // is the resume.
        for (;;) co_await NextFrame();
    }
    void Start() override { StartSequence(Loop()); }
};

void BM_SequenceResume(benchmark::State& state) {
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("L")->AddComponent<Looper>();
    // Start runs in this untimed frame and launches the sequences, so the timed frames hold
    // resumes only.
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    for (auto _ : state) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("resumes");
}
BENCHMARK(BM_SequenceResume)->Arg(1000);

}  // namespace
}  // namespace rv
