#pragma once
// The game binary in a process of its own, as a player runs it: two runs in one process would
// share what the first left in the game's static state. ctest names the binary in
// RAVOZI_GAME_BINARY; stdout and stderr of the run go to `outFile` and come back as text.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rv::test {

struct GameRun {
    int code = -1;
    std::string out;
};

inline GameRun RunGameBinary(const std::vector<std::string>& args, const std::string& outFile) {
    GameRun r;
    const char* binary = std::getenv("RAVOZI_GAME_BINARY");
    if (!binary || !*binary) {
        r.out = "RAVOZI_GAME_BINARY is not set (ctest sets it to the game binary)";
        return r;
    }
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

}  // namespace rv::test
