#pragma once
// The hero at a missile emplacement: aims as at the gun turret, and each missile locks on to what
// the camera looks at (never another missile emplacement).
#include "vehicles/TurretUserController.h"

namespace rv {

class MissileTurretUserController : public TurretUserController {
protected:
    float AimStart() const override { return 0.0f; }
    void Shoot(SceneObject* aFlash) override;
};

}  // namespace rv
