// Whole-game figures of a battle: the real boot straight into a battle map, played headless by the
// autoplayer from the first playable frame to its end (simulated seconds per wall second), and the
// world's state hash at the end of each seed's battle (in the label), which must not change between runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "missions/MissionManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldHash.h"

namespace rv {
namespace {

using Clock = std::chrono::steady_clock;

// The first benchmark argument indexes this list, so its order matters: the registered values 0
// and 3 pick Map1 and MapZombie1. A name inserted in front of either would change which maps are
// measured.
const char* const kMaps[] = {"Map1", "Map2", "Map3", "MapZombie1", "MapZombie2", "MapZombie3"};

// Each scene and seed pair has its own data folder, such as ravozi-bench-battle-Map1-2 for Map1
// with seed 2. It is emptied first, so nothing saved by an earlier run can alter the battle or its
// hash. Arguments the parser rejects end in an exception, not in a run with default settings.
EngineConfig Config(const std::string& aScene, int aSeed, double aSeconds) {
    auto dir = std::filesystem::temp_directory_path() / ("ravozi-bench-battle-" + aScene + "-" + std::to_string(aSeed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EngineConfig config;
    std::string error;
    std::vector<std::string> args = {"--headless", "--autoplay", "--scene", aScene, "--seconds", std::to_string(aSeconds),
                                     "--data-dir", dir.string(), "--seed", std::to_string(aSeed)};
    if (!CommandLine::Parse(args, config, error)) throw std::runtime_error(error);
    return config;
}

void BM_AutoplayedBattle(benchmark::State& state) {
    Log::SetConsole(false);
    const std::string scene = kMaps[state.range(0)];
    const int seed = static_cast<int>(state.range(1));
    const double limit = 300.0;
    double simulated = 0.0, wall = 0.0;
    std::string outcome;
    uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // This flag is static and outlives the engine. Left true by an earlier battle, it would
        // end the boot loop below at once and put the boot inside the timed part.
        MissionManager::missionInProgress = false;
        Engine engine(Config(scene, seed, limit));
        World& world = engine.world();
        engine.scenes().LoadSceneNow(scene);
        // If the battle never opens, this stops at the limit, and the timed loop below then has no
        // frames to run.
        while (!MissionManager::missionInProgress && world.time().realtimeSinceStartup() < limit)
            engine.Frame(engine.config().fixedFrameStep);
        // The world's clock already includes the boot, so its reading is taken off later: a boot
        // ending at 4 s and a battle ending at 100 s count as 96 simulated seconds.
        const double simStart = world.time().realtimeSinceStartup();
        state.ResumeTiming();
        auto start = Clock::now();
        while (world.time().realtimeSinceStartup() < limit && !world.runReport().quitRequested)
            engine.Frame(engine.config().fixedFrameStep);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += world.time().realtimeSinceStartup() - simStart;
        outcome = world.runReport().outcome;
        // Read while the engine still exists, since the world goes with it at the end of the pass.
        // The wall figure is already taken, so hashing does not count in it.
        hash = WorldHash::Of(world);
    }
    char hex[24];
    // Padded to sixteen digits so labels compare as plain text; with the terminator that takes 17
    // of the 24 characters.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(scene + " seed " + std::to_string(seed) + " " + outcome + " hash " + hex);
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["completed"] = outcome == "completed" ? 1.0 : 0.0;
    Log::SetConsole(true);
}
// Two maps times three seeds give six runs of one battle each.
BENCHMARK(BM_AutoplayedBattle)
    ->ArgsProduct({{0, 3}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace rv
