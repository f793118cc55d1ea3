#pragma once
// The hero flying the attack helicopter: flies as a helicopter; "Fire1" fires the chin gun and
// "Fire2" the rocket pods in turn (the rocket timer runs on when the button is let go).
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/HelicopterUserController.h"

namespace rv {

class Apache;

class ApacheUserController : public HelicopterUserController {
public:
    Ref<Apache> apache;
    int32_t currentLauncher = 0;

    void Initialize() override;

protected:
    void Weapons() override;
};

}  // namespace rv
