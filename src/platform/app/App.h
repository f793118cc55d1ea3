#pragma once
// The `ravozi` program: reads the command line, opens the window (unless headless), boots the
// first scene and runs frames until the run's limit, the window closing, or the game quitting.
#include <string>
#include <vector>

namespace rv {

class App {
public:
    // Returns the process exit code.
    static int Run(const std::vector<std::string>& args);
};

}  // namespace rv
