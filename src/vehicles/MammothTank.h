#pragma once
// The heavy boss tank: a tank hull with twin cannons and twin grenade launchers on one turret.
// It takes damage only while its entry's canBeHurt is set.
#include "vehicles/MammothTankData.h"
#include "vehicles/Tank.h"

namespace rv {

class MammothTank : public Tank {
public:
    MammothTankData mammothTankData;

    MammothTank() {
        trackSpeedMultiplier = 0.01f;
        trackSpeedMultiplier2 = 0.1f;
    }
    TankData& gun() override { return mammothTankData; }

    void InitializeSpecific() override;

protected:
    void SetUpWeapons() override;
};

}  // namespace rv
