#pragma once
// Charges a higher jump while held and jumps once on release.
#include "characters/Power.h"

namespace rv {

class Character;

class PowerSuperJump : public Power {
public:
    float jumpboost = 0.001f;
    bool previousOn = false;
    Ref<Character> parentScript;

    const char* ClassName() const override { return "PowerSuperJump"; }
    void InitializeSpecific(SceneObject* aParent) override;
    bool Update(bool aPowerOn) override;
};

}  // namespace rv
