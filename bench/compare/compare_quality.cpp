// The game's offscreen frame of mission 1 (autoplayer, HUD, minimap, sky) at each of the quality
// levels the settings screen offers, on the software renderer (Mesa llvmpipe), as ratios to
// "Fantastic". The levels take turns in short blocks, so the autoplayer's progress through the
// mission and any machine load fall on all of them alike; each frame is timed to glFinish.
//
// Usage: compare_quality [--rounds N] [--frames N]   (frames per block; LP_NUM_THREADS defaults to 4)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/app/Engine.h"
#include "platform/app/EngineConfig.h"
#include "MissionOneConfig.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "ui/Options.h"

namespace rv {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
const char* const kLevels[] = {"Fantastic", "Simple", "Fastest"};

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int Run(int rounds, int frames) {
    auto window = OpenOffscreenWindow("compare_quality");
    if (!window) return 1;
    auto finish = reinterpret_cast<void (*)()>(window->GetProcAddress("glFinish"));
    std::filesystem::path data = std::filesystem::temp_directory_path() / "ravozi-compare-quality";
    std::filesystem::remove_all(data);
    EngineConfig config = MissionOneConfig(window.get(), data);
    Engine engine(config);
    engine.scenes().LoadSceneNow("StartUp");
    RenderSystem* render = engine.world().GetSystem<RenderSystem>();
    if (!render) {
        std::fprintf(stderr, "compare_quality: the game has no render system\n");
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    // Past the mission's opening card, into the streets.
    for (int i = 0; i < 240; ++i) engine.Frame(dt);
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, RenderStats> stats;
    for (int round = 0; round < rounds; ++round) {
        for (const char* level : kLevels) {
            Data::quality = level;
            Options::SetVisuals(engine.world());
            // The first frames after a switch remake the shadow map and the view targets.
            for (int i = 0; i < 5; ++i) engine.Frame(dt);
            finish();
            for (int i = 0; i < frames; ++i) {
                const double start = NowMs();
                engine.Frame(dt);
                finish();
                times[level].push_back(NowMs() - start);
            }
            stats[level] = render->lastStats();
        }
    }
    const double fantastic = Median(times["Fantastic"]);
    std::printf("mission 1 offscreen %dx%d on the software renderer, LP_NUM_THREADS=%s, %d rounds of %d frames\n", kWidth,
                kHeight, std::getenv("LP_NUM_THREADS"), rounds, frames);
    for (const char* level : kLevels) {
        const double ms = Median(times[level]);
        std::printf("  %-9s %7.2f ms median (%5.1f fps)  %.2fx the Fantastic frame  %d draws, %d triangles\n", level, ms,
                    1000.0 / ms, ms / fantastic, stats[level].drawCalls, stats[level].triangles);
    }
    std::filesystem::remove_all(data);
    return 0;
}

}  // namespace
}  // namespace rv

int main(int argc, char** argv) {
    int rounds = 6, frames = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: compare_quality [--rounds N] [--frames N]\n");
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return rv::Run(rounds, frames);
}
