#pragma once
// Endless bullet time: the energy is held full while the gadget is active.
#include "characters/Gadget.h"

namespace rv {

class GadgetTimeFreeze : public Gadget {
public:
    const char* ClassName() const override { return "TimeFreeze"; }
    void InitializeSpecific(CharacterData& aCharacterData, std::vector<std::unique_ptr<Weapon>>&) override {
        owner_ = &aCharacterData;
        gadgetActive = true;
        PlaySound("Interface/GadgetBulletTime");
    }
    void Update() override {
        if (gadgetActive && owner_) owner_->bulletTimeAsPercentage = 1.0f;
    }

private:
    CharacterData* owner_ = nullptr;
};

}  // namespace rv
