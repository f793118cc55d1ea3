#pragma once
// The interface controller's command table, by button name, for panels whose own keys stand for
// one of its buttons (the shop's and the settings' back). Set by the game's wiring.
#include <string>

namespace rv {

class ButtonCommands {
public:
    virtual ~ButtonCommands() = default;

    virtual void RunButton(const std::string& aButtonName) = 0;
};

}  // namespace rv
