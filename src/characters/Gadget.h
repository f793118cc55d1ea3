#pragma once
// A picked-up add-on of the hero that switches on a lasting bonus. A plain object owned by the
// hero, updated by his frame step; the kinds override the hooks they need.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterData.h"

namespace rv {

class Weapon;

class Gadget {
public:
    std::string type = "Default";
    bool gadgetActive = false;
    int32_t activationTime = 0;

    virtual ~Gadget() = default;
    // The gadget's name: its content word and what GadgetOwned compares.
    virtual const char* ClassName() const = 0;

    // `aCharacterData` is the owner's own record, which outlives the gadget (the owner holds both).
    void Initialize(CharacterData& aCharacterData, std::vector<std::unique_ptr<Weapon>>& aWeaponArray);
    virtual void InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {}
    virtual void Update() {}
    virtual void ResetGadget() {}
    virtual void SetGadgetActive(bool aState) { gadgetActive = aState; }
    virtual void Destroy() {}

protected:
    static void PlaySound(const std::string& aSound);
};

}  // namespace rv
