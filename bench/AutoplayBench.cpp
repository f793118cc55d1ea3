// Whole-game figures of the real boot: a story mission in the full city played headless by the
// autoplayer (simulated seconds per wall second), the time from launch to the first playable frame
// (the hero built and the mission's input open), and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "missions/MissionManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

using Clock = std::chrono::steady_clock;

EngineConfig Config(int mission, double seconds, const std::string& dataDir) {
    EngineConfig config;
    std::string error;
    std::vector<std::string> args = {"--headless", "--autoplay", "--mission", std::to_string(mission), "--seconds",
                                     std::to_string(seconds), "--data-dir", dataDir, "--seed", "5"};
    if (!CommandLine::Parse(args, config, error)) throw std::runtime_error(error);
    std::filesystem::create_directories(config.dataDir);
    return config;
}

std::string FreshDataDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("ravozi-bench-") + tag);
    std::filesystem::remove_all(dir);
    return dir.string();
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Runs the boot until the mission is open for play; returns the frames it took.
long BootToPlay(Engine& engine, double limit) {
    World& world = engine.world();
    // The mission state is the program's: a run before this one may have left it open.
    MissionManager::missionInProgress = false;
    engine.scenes().LoadSceneNow("StartUp");
    long frames = 0;
    while (!MissionManager::missionInProgress && world.time().realtimeSinceStartup() < limit) {
        engine.Frame(engine.config().fixedFrameStep);
        ++frames;
    }
    return frames;
}

void BM_StartUpToFirstPlayableFrame(benchmark::State& state) {
    Log::SetConsole(false);
    long frames = 0;
    for (auto _ : state) {
        Engine engine(Config(1, 30.0, FreshDataDir("startup")));
        frames = BootToPlay(engine, 30.0);
        if (!MissionManager::missionInProgress) state.SkipWithError("the mission never opened for play");
    }
    state.counters["boot_frames"] = static_cast<double>(frames);
    state.counters["peak_MB"] = PeakMegabytes();
    Log::SetConsole(true);
}
BENCHMARK(BM_StartUpToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// One autoplayed mission, timed from the first playable frame to its end (or the time limit).
void BM_AutoplayedMission(benchmark::State& state) {
    Log::SetConsole(false);
    const int mission = static_cast<int>(state.range(0));
    const double limit = 240.0;
    double simulated = 0.0, wall = 0.0;
    std::string outcome;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine(Config(mission, limit, FreshDataDir("mission")));
        World& world = engine.world();
        BootToPlay(engine, limit);
        const double simStart = world.time().realtimeSinceStartup();
        state.ResumeTiming();
        auto start = Clock::now();
        while (world.time().realtimeSinceStartup() < limit && !world.runReport().quitRequested)
            engine.Frame(engine.config().fixedFrameStep);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += world.time().realtimeSinceStartup() - simStart;
        outcome = world.runReport().outcome;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["completed"] = outcome == "completed" ? 1.0 : 0.0;
    state.counters["peak_MB"] = PeakMegabytes();
    Log::SetConsole(true);
}
BENCHMARK(BM_AutoplayedMission)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rv
