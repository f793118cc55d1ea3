#pragma once
// The holy pigeon: the HUD looks for it by name.
#include "characters/Gadget.h"

namespace rv {

class GadgetPigeon : public Gadget {
public:
    const char* ClassName() const override { return "Pigeon"; }
    void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) override {
        gadgetActive = true;
        PlaySound("Interface/GadgetHolyPigeon");
    }
};

}  // namespace rv
