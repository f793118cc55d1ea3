#pragma once
// The hero in the boss tank: drives and aims as in a tank; "Fire1" fires the twin cannons by
// turns, "Fire2" lobs grenade shells from the twin launchers at the aim point.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/TankUserController.h"

namespace rv {

class MammothTank;
class SceneObject;

class MammothTankUserController : public TankUserController {
public:
    static constexpr float kCannonShake = 12.0f;
    static constexpr float kShellShake = 8.0f;
    static constexpr const char* kGrenadeTargetName = "MammothTankGrenadeTarget";

    Ref<MammothTank> mammothTank;
    Ref<SceneObject> grenadeTarget;
    int32_t currentBarrel1 = 0;
    int32_t currentBarrel2 = 0;

    void Initialize() override;

protected:
    void Weapons() override;
};

}  // namespace rv
