// UI cost per frame in headless runs: laying out a HUD of 40 widgets, hit testing it, and turning
// it into quads (text textures made once, then cached) on the null backend.
#include <benchmark/benchmark.h>

#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace rv;

// 16 images, 12 texts and 12 buttons with labels: about what the mission HUD shows at once.
struct Hud {
    // The world must be declared before ui, whose initializer adds the system to it.
    World world;
    UISystem* ui = world.AddSystem<UISystem>();
    NullRenderer renderer{1280, 720};

    Hud() {
        ui->SetRenderer(&renderer);
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        // Puts widget i into a grid of 8 columns and 5 rows by its anchors: i = 19 is column 3,
        // row 2, so both anchors are {0.375, 0.4}. The 40 widgets fill the grid exactly.
        auto place = [&](const std::string& name, int i, SceneObject* parent) {
            SceneObject* o = world.CreateObject(name, parent ? parent : canvas);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {float(i % 8) / 8.0f, float(i / 8) / 5.0f};
            rt->pivot = {0, 0};
            rt->sizeDelta = {140, 60};
            return o;
        };
        // One index runs through all three loops, so images take cells 0 to 15, texts 16 to 27 and
        // buttons 28 to 39.
        int i = 0;
        for (; i < 16; ++i) {
            auto* img = place("Icon" + std::to_string(i), i, nullptr)->AddComponent<Image>();
            // Even icons keep the default fill; of the odd ones, 1, 5, 9 and 13 fill horizontally
            // and 3, 7, 11 and 15 radially.
            if (i % 2) img->fillMethod = i % 4 == 1 ? "Horizontal" : "Radial360", img->fillAmount = 0.6f;
        }
        for (; i < 28; ++i) {
            auto* t = place("Value" + std::to_string(i), i, nullptr)->AddComponent<Text>();
            // Gives twelve different strings, from "SCORE 20000" to "SCORE 33750".
            t->text = "SCORE " + std::to_string(i * 1250);
            t->outline = i % 2 == 0;
        }
        for (; i < 40; ++i) {
            SceneObject* b = place("Button" + std::to_string(i), i, nullptr);
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            SceneObject* label = world.CreateObject("Label", b);
            label->AddComponent<RectTransform>()->Stretch();
            label->AddComponent<Text>()->text = "GO";
        }
    }
    // The renderer is destroyed before the world, so the UI system must let go of it here or keep
    // a dangling pointer.
    ~Hud() { ui->SetRenderer(nullptr); }
};

void UILayoutHud40(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) hud.ui->UpdateLayout(hud.world);
}
BENCHMARK(UILayoutHud40)->Unit(benchmark::kMicrosecond);

void UIHitTestHud40(benchmark::State& state) {
    Hud hud;
    // Laid out once up front, so the loop times the hit test alone.
    hud.ui->UpdateLayout(hud.world);
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.ui->HandlerAt({x, 300}));
        // Sweeps the point along y = 300 in steps of 7, from 0 to 1281 and back to 0, so that the
        // lookups don't repeat one spot. DoNotOptimize keeps the unused result from being
        // optimised away.
        x = x > 1280 ? 0 : x + 7;
    }
}
BENCHMARK(UIHitTestHud40)->Unit(benchmark::kMicrosecond);

void UIBatchHud40(benchmark::State& state) {
    Hud hud;
    hud.ui->BuildQuads(hud.world);  // text textures are made once; frames after reuse them
    size_t quads = 0;
    for (auto _ : state) quads = hud.ui->BuildQuads(hud.world).size();
    state.counters["quads"] = double(quads);
}
BENCHMARK(UIBatchHud40)->Unit(benchmark::kMicrosecond);

}  // namespace
