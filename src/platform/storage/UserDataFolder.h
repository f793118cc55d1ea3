#pragma once
// Where the game keeps the player's files (preferences, reports): the folder given on the command
// line, else $XDG_DATA_HOME/ravozi, else ~/.local/share/ravozi.
#include <string>

namespace rv {

class UserDataFolder {
public:
    // The folder path without creating it. `overrideDir` is the --data-dir value (may be empty).
    static std::string Resolve(const std::string& overrideDir);
    // Resolves and creates the folder; throws std::runtime_error naming the path when it cannot.
    static std::string Ensure(const std::string& overrideDir);
};

}  // namespace rv
