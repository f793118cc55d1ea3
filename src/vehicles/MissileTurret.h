#pragma once
// A fixed missile emplacement: a turret with twin missile pods that lock on to what they aim at.
#include "vehicles/Turret.h"

namespace rv {

class MissileTurret : public Turret {
public:
    void InitializeSpecific() override;
};

}  // namespace rv
