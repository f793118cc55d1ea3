// Ravozi: the game's entry point. The game is assembled in GameAssembly; everything else starts in App.
#include <string>
#include <vector>

#include "app/GameAssembly.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    rv::GameAssembly::Register();
    std::vector<std::string> args(argv + 1, argv + argc);
    return rv::App::Run(args);
}
