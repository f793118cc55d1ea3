// Memory soak: mission 1 played by the autoplayer, offscreen on the GL backend (Mesa llvmpipe)
// and headless, with the resident set size sampled as it plays. Prints the size before the
// mission loads, after its first seconds (the settled reference), once the mission has been
// played through and at the end. Once the mission ends the same mission starts again, so long
// runs keep playing. Flat means the end within 5 % of the size after the first play-through:
// that play-through loads what it meets (sounds, effects, end panels) once, and keeps it.
//
// Usage: compare_memory [--minutes M] [--offscreen-only | --headless-only]
//   (default 1 simulated minute each; --minutes 10 is the long soak)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/app/EngineConfig.h"
#include "MissionOneConfig.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSettleSeconds = 20;  // loading, the mission card and the first fights

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident pages backed by files (the program's and libraries' code and data as first run):
// they grow as rarer paths run for the first time, and are not memory the game holds.
double FileBackedMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0, shared = 0;
    statm >> pages >> resident >> shared;
    return static_cast<double>(shared) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds on the C heap (in use, not what the allocator kept): growth here is a
// leak or a cache, growth of the resident set alone is the allocator's free room.
double HeapInUseMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct Soak {
    // replayed: at the first sample after the mission was played through once, when everything
    // the mission loads as it is first met (sounds, effects, end panels) has been loaded.
    double beforeLoad = 0, settled = 0, replayed = 0, peak = 0, end = 0;
    int restarts = 0;
};

Soak Play(bool offscreen, double minutes) {
    Soak soak;
    std::unique_ptr<Window> window;
    std::string error;
    if (offscreen) {
        window = Window::Open("compare_memory", 1280, 720, true, false, error);
        if (!window) {
            std::fprintf(stderr, "compare_memory: no offscreen GL window: %s\n", error.c_str());
            return soak;
        }
    }
    std::filesystem::path data = std::filesystem::temp_directory_path() / "ravozi-compare-memory";
    std::filesystem::remove_all(data);
    EngineConfig config = MissionOneConfig(window.get(), data);
    soak.beforeLoad = ResidentMegabytes();
    {
        Engine engine(config);
        engine.scenes().LoadSceneNow("StartUp");
        const long frames = static_cast<long>(minutes * 60.0 * kFramesPerSecond);
        const long sampleEvery = kFramesPerSecond * 5;
        std::printf("  %s: %.0f MB before the mission\n", offscreen ? "offscreen" : "headless", soak.beforeLoad);
        for (long f = 1; f <= frames; ++f) {
            engine.Frame(1.0f / kFramesPerSecond);
            RunReport& report = engine.world().runReport();
            if (report.outcome != "none" && !report.outcome.empty()) {
                // The results screen is up: play the mission again, as a player who retries.
                report.outcome = "none";
                report.quitRequested = false;
                engine.scenes().LoadSceneNow("Game");
                ++soak.restarts;
            }
            if (f % sampleEvery != 0) continue;
            double rss = ResidentMegabytes();
            soak.peak = std::max(soak.peak, rss);
            if (f == static_cast<long>(kSettleSeconds) * kFramesPerSecond) soak.settled = rss;
            if (soak.restarts > 0 && soak.replayed == 0) soak.replayed = rss;
            if (f % (sampleEvery * 12) == 0)
                std::printf("    %6.0f s  %6.1f MB  (heap in use %6.1f MB, file-backed %6.1f MB)\n",
                            static_cast<double>(f) / kFramesPerSecond, rss, HeapInUseMegabytes(), FileBackedMegabytes());
            soak.end = rss;
        }
        if (soak.settled == 0) soak.settled = soak.end;
    }
    std::filesystem::remove_all(data);
    return soak;
}

void Print(const char* name, const Soak& s, double limit) {
    double growth = s.settled > 0 ? (s.end / s.settled - 1.0) * 100.0 : 0.0;
    // Flat means no growth once the mission has been met in full; before that, first loads count.
    double replayedGrowth = s.replayed > 0 ? (s.end / s.replayed - 1.0) * 100.0 : growth;
    std::printf("  %-9s before %.0f MB, settled %.0f MB, played through once %.0f MB, peak %.0f MB, end %.0f MB: "
                "%+.1f %% since settled, %+.1f %% since played through, limit %.0f MB %s, %d restarts\n",
                name, s.beforeLoad, s.settled, s.replayed, s.peak, s.end, growth, replayedGrowth, limit,
                s.peak < limit && replayedGrowth < 5.0 ? "kept" : "EXCEEDED", s.restarts);
}

}  // namespace
}  // namespace rv

int main(int argc, char** argv) {
    double minutes = 1.0;
    bool offscreen = true, headless = true;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--minutes" && i + 1 < argc) minutes = std::max(0.5, std::atof(argv[++i]));
        else if (flag == "--offscreen-only") headless = false;
        else if (flag == "--headless-only") offscreen = false;
        else {
            std::fprintf(stderr, "usage: compare_memory [--minutes M] [--offscreen-only | --headless-only]\n");
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows as it comes, also into a file
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    rv::Log::SetConsole(false);
    std::printf("mission 1, %.1f simulated minutes per run, resident set sampled every 5 s\n", minutes);
    // Each run in a process of its own would be cleaner, but one binary keeps one command; the
    // headless run goes first so the GL driver's memory is not counted in it.
    if (headless) rv::Print("headless", rv::Play(false, minutes), 150.0);
    if (offscreen) rv::Print("offscreen", rv::Play(true, minutes), 300.0);
    return 0;
}
