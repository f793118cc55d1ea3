// Start-up to the main menu: the game program started as a player starts it, with a fresh data
// folder each time (cold: nothing cached from an earlier run), headless and offscreen, until the
// first frame that shows the main menu. Prints milliseconds (best and median of several runs)
// against the 300 ms aim, and a warm start (second run on the same folder) for reference.
//   compare_start [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The menu starts in the third frame: start-up, the switch to the main scene, the menu.
constexpr const char* kMenuFrames = "3";
constexpr const char* kMenuShown = "[InterfaceScript] StartMenu called.";

// Milliseconds from spawning the game to its exit, or a negative number when it did not reach
// the menu.
double TimedStart(const std::string& game, const std::string& mode, const fs::path& data) {
    const fs::path log = data / "start.log";
    std::vector<std::string> args = {game, "--" + mode, "--frames", kMenuFrames, "--data-dir", data.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, STDOUT_FILENO, STDERR_FILENO);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, game.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (failed) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.str().find(kMenuShown) == std::string::npos) {
        std::fprintf(stderr, "compare_start: %s run did not reach the main menu; its log:\n%s\n", mode.c_str(), text.str().c_str());
        return -1.0;
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string game = (fs::canonical("/proc/self/exe").parent_path() / "ravozi").string();
    if (!fs::exists(game)) {
        std::fprintf(stderr, "compare_start: no game program at %s\n", game.c_str());
        return 1;
    }
    bool ok = true;
    for (const std::string mode : {"headless", "offscreen"}) {
        std::vector<double> cold;
        double warm = 0.0;
        for (int i = 0; i < runs && ok; ++i) {
            char folder[] = "/tmp/ravozi-start-XXXXXX";
            if (!mkdtemp(folder)) return 1;
            const double ms = TimedStart(game, mode, folder);
            if (i == 0) warm = TimedStart(game, mode, folder);
            fs::remove_all(folder);
            if (ms < 0.0 || warm < 0.0) ok = false;
            cold.push_back(ms);
        }
        if (!ok) break;
        std::sort(cold.begin(), cold.end());
        std::printf("cold start to the main menu, %-9s: best %6.1f ms  median %6.1f ms  (aim <= 300; warm %6.1f ms)\n",
                    mode.c_str(), cold.front(), cold[cold.size() / 2], warm);
    }
    return ok ? 0 : 1;
}
