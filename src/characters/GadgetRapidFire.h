#pragma once
// The hero's weapons count down four times faster.
#include "characters/Gadget.h"
#include "combat/WeaponManager.h"
namespace rv {

class GadgetRapidFire : public Gadget {
public:
    const char* ClassName() const override { return "RapidFire"; }
    void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) override {
        gadgetActive = true;
        WeaponManager::rapidFire = true;
    }
};

}  // namespace rv
