#pragma once
// The interface's tip, a localization key or a text ("+ 500!!!"), shown by the interface
// controller above; set by the game's wiring.
#include <string>

namespace rv {

class TipDisplay {
public:
    virtual ~TipDisplay() = default;

    virtual void ShowTips(const std::string& aTip) = 0;
};

}  // namespace rv
