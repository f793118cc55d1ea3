#pragma once
// The pick-ups a character's death drops, as a destruction does, and the cash magnet a gadget
// switches on. The pick-up manager answers once the level's pick-ups are initialised.
#include "combat/LevelPickUps.h"

namespace rv {

class CharacterPickUps : public LevelPickUps {
public:
    virtual void SetMagnet(bool anOn) = 0;
};

}  // namespace rv
