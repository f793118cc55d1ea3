#pragma once
// The lucky charm: a marker with no rule of its own and no member in the gadget list.
#include "characters/Gadget.h"

namespace rv {

class GadgetRabbitsFoot : public Gadget {
public:
    const char* ClassName() const override { return "RabbitsFoot"; }
    void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) override {
        gadgetActive = true;
        PlaySound("Interface/GadgetRabbitsFoot");
    }
};

}  // namespace rv
