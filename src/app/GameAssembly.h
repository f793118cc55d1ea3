#pragma once
// The game's composition root: registers every frame system in run order and every component kind
// of the engine and the game. main calls it before the engine starts; test and tool programs call
// it before they build a world. Safe to call more than once.
namespace rv {

class GameAssembly {
public:
    GameAssembly() = delete;

    static void Register();
};

}  // namespace rv
