// Ravozi: the game's entry point. Everything else starts in App.
#include <string>
#include <vector>

#include "platform/app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rv::App::Run(args);
}
