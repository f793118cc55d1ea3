#pragma once
// Cash for every kill and every building brought down (the rewards ask GadgetOwned).
#include "characters/Gadget.h"

namespace rv {

class GadgetCashForKills : public Gadget {
public:
    const char* ClassName() const override { return "CashForKills"; }
    void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) override {
        gadgetActive = true;
        PlaySound("Interface/GadgetPainKiller");
    }
};

}  // namespace rv
