// Headless play speed: story missions 1, 3, 10 and 20 booted for real and played by the
// autoplayer, timed from the first playable frame to the end screen (or the time limit), as
// simulated seconds per wall second against the goal of 100 (and per second of CPU time, which
// a busy machine disturbs less). Also counts heap allocations per frame during play and while
// the hero stands idle in mission 1, headless and drawn offscreen, where there should be none.
// Each run prints a digest of where every object ended up, so two builds can be checked for the
// same game from the same seed.
//
// Usage: compare_headless [--seed N] [--mission N ...] [--trace TOP] [--no-offscreen]
//   --trace TOP prints the TOP call stacks that allocate in each run (names and lines are
//   best from the ci preset's build, which keeps debug information).
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "missions/MissionManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread: on a loaded machine it says what the run cost where wall time also
// counts the waits for a core.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr double kGoal = 100.0;
constexpr double kLimitSeconds = 240.0;

EngineConfig Config(int mission, bool autoplay, uint64_t seed, const std::string& dataDir) {
    EngineConfig config;
    std::string error;
    std::vector<std::string> args = {"--headless", "--mission", std::to_string(mission), "--data-dir", dataDir,
                                     "--seed", std::to_string(seed)};
    if (autoplay) args.push_back("--autoplay");
    if (!CommandLine::Parse(args, config, error)) {
        std::fprintf(stderr, "compare_headless: %s\n", error.c_str());
        std::exit(2);
    }
    std::filesystem::remove_all(config.dataDir);
    std::filesystem::create_directories(config.dataDir);
    return config;
}

std::string DataDir(int mission) {
    return (std::filesystem::temp_directory_path() / ("ravozi-compare-headless-" + std::to_string(mission))).string();
}

// Frames until the mission is open for play (the card shown and the hero's input open).
void BootToPlay(Engine& engine) {
    World& world = engine.world();
    // The mission state is the program's: the run before this one left it open.
    MissionManager::missionInProgress = false;
    engine.scenes().LoadSceneNow("StartUp");
    while (!MissionManager::missionInProgress && world.time().realtimeSinceStartup() < kLimitSeconds)
        engine.Frame(engine.config().fixedFrameStep);
}

// Where every rigid body ended up, folded into one number: equal digests mean the same game.
unsigned long long Digest(World& world) {
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&](float f) {
        unsigned bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (Rigidbody* b : world.FindObjectsOfType<Rigidbody>()) {
        Vector3 p = b->transform().position();
        mix(p.x);
        mix(p.y);
        mix(p.z);
    }
    return h;
}

struct MissionRun {
    int mission = 0;
    double simulated = 0.0, wall = 0.0, cpu = 0.0;
    long frames = 0;
    double allocationsPerFrame = 0.0;
    long long medianAllocations = 0;
    std::string outcome;
    unsigned long long digest = 0;
};

MissionRun PlayMission(int mission, uint64_t seed, int traceTop) {
    MissionRun run;
    run.mission = mission;
    Engine engine(Config(mission, true, seed, DataDir(mission)));
    World& world = engine.world();
    BootToPlay(engine);
    const double simStart = world.time().realtimeSinceStartup();
    std::vector<long long> perFrame;
    perFrame.reserve(static_cast<size_t>(kLimitSeconds * 60.0) + 16);
    if (traceTop > 0) alloc::StartTrace();
    const long long allocationsBefore = alloc::Count();
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    while (world.time().realtimeSinceStartup() < kLimitSeconds && !world.runReport().quitRequested) {
        long long before = alloc::Count();
        engine.Frame(engine.config().fixedFrameStep);
        perFrame.push_back(alloc::Count() - before);
    }
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpu = ThreadCpuSeconds() - cpuStart;
    run.simulated = world.time().realtimeSinceStartup() - simStart;
    run.frames = static_cast<long>(perFrame.size());
    const long long allocations = alloc::Count() - allocationsBefore;
    if (traceTop > 0) alloc::PrintTrace(traceTop, run.frames);
    run.allocationsPerFrame = run.frames > 0 ? static_cast<double>(allocations) / static_cast<double>(run.frames) : 0.0;
    if (!perFrame.empty()) {
        std::nth_element(perFrame.begin(), perFrame.begin() + perFrame.size() / 2, perFrame.end());
        run.medianAllocations = perFrame[perFrame.size() / 2];
    }
    run.outcome = world.runReport().outcome;
    run.digest = Digest(world);
    return run;
}

// The hero stands in mission 1 with nobody touching the controls: after a settling time every
// frame should run without touching the heap, headless and drawn offscreen alike.
struct IdleRun {
    long frames = 0;
    long long total = 0, worst = 0;
    alloc::TraceSplit split;
};

IdleRun IdleAllocations(bool offscreen, int traceTop) {
    std::unique_ptr<Window> window;
    std::string dataDir = DataDir(offscreen ? -1 : 0);
    EngineConfig config = Config(1, false, 5, dataDir);
    if (offscreen) {
        std::string error;
        window = Window::Open("compare_headless", config.width, config.height, true, false, error);
        if (!window) {
            std::fprintf(stderr, "compare_headless: no offscreen GL window: %s\n", error.c_str());
            std::exit(1);
        }
        config.headless = false;
        config.offscreen = true;
        config.window = window.get();
    }
    IdleRun run;
    {
        Engine engine(config);
        BootToPlay(engine);
        const float step = engine.config().fixedFrameStep;
        for (int i = 0; i < 600; ++i) engine.Frame(step);
        alloc::StartTrace();
        run.frames = 600;
        for (long i = 0; i < run.frames; ++i) {
            long long before = alloc::Count();
            engine.Frame(step);
            long long n = alloc::Count() - before;
            run.total += n;
            run.worst = std::max(run.worst, n);
        }
        run.split = alloc::SplitTrace();
        if (traceTop > 0) alloc::PrintTrace(traceTop, run.frames);
    }
    return run;
}

}  // namespace
}  // namespace rv

int main(int argc, char** argv) {
    using namespace rv;
    uint64_t seed = 5;
    std::vector<int> missions;
    int traceTop = 0;
    bool offscreen = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--trace" && i + 1 < argc) {
            traceTop = std::atoi(argv[++i]);
        } else if (a == "--no-offscreen") {
            offscreen = false;
        } else if (a == "--mission" && i + 1 < argc) {
            missions.push_back(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: compare_headless [--seed N] [--mission N ...] [--trace TOP] [--no-offscreen]\n");
            return 2;
        }
    }
    if (missions.empty()) missions = {1, 3, 10, 20};
    alloc::CountThisThread();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Log::SetConsole(false);
    std::printf("headless autoplay, seed %llu, boot excluded, goal >= %.0f simulated s per wall s\n",
                static_cast<unsigned long long>(seed), kGoal);
    std::printf("%-8s %-10s %8s %9s %8s %12s %11s %14s %12s  %s\n", "mission", "outcome", "sim_s", "wall_s", "frames",
                "sim_per_wall", "sim_per_cpu", "allocs/frame", "median", "digest");
    bool allFast = true;
    for (int mission : missions) {
        MissionRun r = PlayMission(mission, seed, traceTop);
        double ratio = r.wall > 0.0 ? r.simulated / r.wall : 0.0;
        allFast = allFast && ratio >= kGoal;
        std::printf("%-8d %-10s %8.2f %9.3f %8ld %12.1f %11.1f %14.1f %12lld  %016llx\n", r.mission, r.outcome.c_str(),
                    r.simulated, r.wall, r.frames, ratio, r.cpu > 0.0 ? r.simulated / r.cpu : 0.0, r.allocationsPerFrame,
                    r.medianAllocations, r.digest);
        std::fflush(stdout);
    }
    for (bool drawn : {false, true}) {
        if (drawn && !offscreen) continue;
        IdleRun idle = IdleAllocations(drawn, traceTop);
        const double frames = static_cast<double>(idle.frames);
        std::printf(
            "idle hero in mission 1 %-9s: %.2f allocations per frame over %ld frames (worst frame %lld); "
            "the game's %.2f, the GL driver's %.2f\n",
            drawn ? "offscreen" : "headless", static_cast<double>(idle.total) / frames, idle.frames, idle.worst,
            static_cast<double>(idle.split.game) / frames, static_cast<double>(idle.split.driver) / frames);
        std::fflush(stdout);
    }
    std::printf("headless sim_per_wall >= %.0f on every mission: %s\n", kGoal, allFast ? "yes" : "no");
    return 0;
}
