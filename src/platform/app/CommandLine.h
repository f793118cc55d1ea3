#pragma once
// Parses the game's platform flags into an EngineConfig. Game settings never come from here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/EngineConfig.h"

namespace rv {

class CommandLine {
public:
    // False with a message in `error` for an unknown flag or a bad value.
    static bool Parse(const std::vector<std::string>& args, EngineConfig& config, std::string& error);
    static std::string Usage();
    // --data-dir, else $XDG_DATA_HOME/ravozi, else ~/.local/share/ravozi.
    static std::string DefaultDataDir();
    // The seed of a windowed run given no --seed: a fresh one each run.
    static uint64_t WindowedSeed();
};

}  // namespace rv
