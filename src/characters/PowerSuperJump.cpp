/*
 * Grows a jump bonus each frame the button is held, shrinks it after release and feeds it into the
 * motor's base height.
 */
#include "characters/PowerSuperJump.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterMotor.h"

namespace rv {

void PowerSuperJump::InitializeSpecific(SceneObject* aParent) {
    parentScript = aParent ? aParent->GetComponent<Character>() : nullptr;
}

bool PowerSuperJump::Update(bool aPowerOn) {
    jumpboost = aPowerOn ? jumpboost * 1.15f + 0.001f : jumpboost * 0.9f;
    jumpboost = std::clamp(jumpboost, 0.001f, 100.0f);
    Character* hero = parentScript.get();
    CharacterMotor* motor = hero ? hero->characterMotor.get() : nullptr;
    if (motor) {
        // Ravozi::Update writes inputJump before it updates the power, so this request is not
        // overwritten in the same frame.
        if (previousOn && !aPowerOn) motor->inputJump = true;
        motor->jumping.baseHeight = hero->characterData.jumpHeight + jumpboost;
    }
    previousOn = aPowerOn;
    return aPowerOn;
}

}  // namespace rv
