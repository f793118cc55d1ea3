#pragma once
// The hero in a tank: drives with "Horizontal"/"Vertical", turns the turret with "Mouse X", aims
// the barrel where the camera looks (never more than 20 degrees up) and fires with "Fire1";
// "Use" gets out. The motor and servo loops play only while they are in use.
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Tank;

class TankUserController : public VehicleInputController {
public:
    static constexpr float kShake = 5.0f;

    Ref<Tank> tank;
    bool continuesX = true;
    float storedY = 0.0f;
    float maxAngle = 45.0f;
    float lerpFactor = 0.7f;
    float deltaTime = 0.0f;
    Vector3 aimPoint;

    void Initialize() override;
    void ControllerUpdate() override;
    // The loops stop with the controller: a tank the hero left falls silent.
    void Destroy() override;

    // The aim point of a camera ray that hit `aHit` (or nothing): the hit, unless it lies within
    // the tank's own footprint, else 1000 units along the view.
    static Vector3 AimPoint(bool aHit, const Vector3& aHitPoint, const Vector3& aTankPosition, const Vector3& aHalfFootprint,
                            const Vector3& aFarPoint);

protected:
    void ReadInput();
    void Aim();
    // The weapons of this tank kind while the triggers are held.
    virtual void Weapons();
};

}  // namespace rv
