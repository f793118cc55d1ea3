#pragma once
// Command-line flags that belong to the game rather than the engine ("--mission N" and the like).
// The composition root declares them before the run; the command line parses and checks them and
// hands their values to the game untouched, so the engine never learns what they mean.
#include <functional>
#include <string>
#include <vector>

namespace rv {

struct GameFlag {
    std::string name;        // without the leading "--"
    std::string valueName;   // shown in the usage text ("N")
    std::string help;
    // An empty string accepts the value; anything else is the message for a refused one.
    std::function<std::string(const std::string& value)> check;
};

class GameFlags {
public:
    // The flags of this program; filled once by the composition root.
    static GameFlags& Global();

    // A second declaration of a name replaces the first (a test may re-declare).
    void Declare(GameFlag flag);
    const GameFlag* Find(const std::string& name) const;
    const std::vector<GameFlag>& All() const { return flags_; }

private:
    std::vector<GameFlag> flags_;
};

}  // namespace rv
