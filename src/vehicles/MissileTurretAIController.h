#pragma once
// An enemy missile emplacement: as the gun turret, but its missiles lock on to the hero (or the
// vehicle he drives); a burst is four pairs and the rest two seconds.
#include "vehicles/TurretAIController.h"

namespace rv {

class MissileTurretAIController : public TurretAIController {
public:
    MissileTurretAIController() : TurretAIController(4, 2.0f) {}

protected:
    Vector3 GunTarget() const override { return targetData.position; }
    void Shoot(SceneObject* aFlash) override;
};

}  // namespace rv
