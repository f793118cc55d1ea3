/*
 * Switches on the magnet of the hero's pick-ups once, when the gadget is initialized, with no work
 * per frame.
 */
#pragma once
// Pulls cash pick-ups to the hero.
#include "characters/Gadget.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterPickUps.h"
namespace rv {

class GadgetMagnet : public Gadget {
public:
    const char* ClassName() const override { return "Magnet"; }
    void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) override {
        gadgetActive = true;
        // Without pick-ups the gadget still becomes active and sounds; only the pull is absent.
        if (CharacterPickUps* p = CharacterLinks::pickUps) p->SetMagnet(true);
        else CharacterLinks::ReportMissing("pickUpMagnet");
        PlaySound("Interface/GadgetCashMagnet");
    }
};

}  // namespace rv
