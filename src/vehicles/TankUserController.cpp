/*
 * Lets a player drive and aim a tank. Each unpaused frame reads input first, then leaves the
 * vehicle if asked, and otherwise fires and aims last, so a shot uses the barrel pitch set the
 * frame before. Input, aim and clean-up work on gun(), so they also serve a derived tank's record,
 * while Weapons can be replaced.
 */
#include "vehicles/TankUserController.h"

#include <cmath>

#include "core/Data.h"
#include "core/GameData.h"
#include "camera/CameraManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/Tank.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(TankUserController);

void TankUserController::Initialize() {
    tank = gameObject()->GetComponent<Tank>();
    continuesX = !GameData::mobile;
}

void TankUserController::ControllerUpdate() {
    if (Data::pause) return;
    Tank* t = tank.get();
    if (!t) return;
    deltaTime = time().deltaTime();
    ReadInput();
    // Returning here keeps the tank from firing or aiming in the frame the driver gets out.
    if (use) {
        t->ExitVehicle();
        return;
    }
    Weapons();
    Aim();
}

void TankUserController::ReadInput() {
    TankData& d = tank->gun();
    // Without input the axes and triggers keep their last values.
    if (!HasInput()) return;
    horAxis = InputAxis("Horizontal");
    verAxis = InputAxis("Vertical");
    horAxisAsBool = InputHeld("Horizontal");
    verAxisAsBool = InputHeld("Vertical");
    primaryFire = InputHeld("Fire1") || InputAxis("Fire1 Joystick Trigger") > 0.0f;
    secondaryFire = InputHeld("Fire2") || InputAxis("Fire2 Joystick Trigger") > 0.0f;
    use = InputPressed("Use");
    // The driving loop follows the sticks, not the speed, so a coasting tank falls silent.
    VehicleGuns::SwitchLoop(d.drivingSound.get(), horAxis != 0.0f || verAxis != 0.0f);
    const float x = InputAxis("Mouse X");
    if (SceneObject* turret = d.turret.get()) VehicleGuns::TurnByStick(turret->transform(), x, continuesX, storedY, maxAngle, lerpFactor);
    VehicleGuns::SwitchLoop(d.aimingSound.get(), x != 0.0f);
}

void TankUserController::Weapons() {
    TankData& d = tank->tankData;
    if (!VehicleGuns::TriggerTimer(primaryFire, d.currentRof, d.rof, deltaTime)) return;
    if (tank->FireGun(gameObject())) VehicleGuns::Shake(kShake);
}

// Keeps the gun from aiming at its own hull. With the tank at the origin and a half footprint of 2
// by 3, a hit at x 1, z -2 gives the far point and one at x 4, z 1 is kept; height is not looked
// at.
Vector3 TankUserController::AimPoint(bool aHit, const Vector3& aHitPoint, const Vector3& aTankPosition, const Vector3& aHalfFootprint,
                                     const Vector3& aFarPoint) {
    if (!aHit) return aFarPoint;
    const bool onOwnFootprint =
        std::fabs(aHitPoint.x - aTankPosition.x) <= aHalfFootprint.x && std::fabs(aHitPoint.z - aTankPosition.z) <= aHalfFootprint.z;
    return onOwnFootprint ? aFarPoint : aHitPoint;
}

void TankUserController::Aim() {
    SceneObject* barrel = tank->gun().barrel.get();
    if (!barrel) return;
    Vector3 point;
    SceneObject* hitObject = nullptr;
    const bool hit = VehicleGuns::CameraAim(*gameObject(), 0.0f, point, hitObject);
    SceneObject* body = tank->vehicle.get() ? tank->vehicle.get() : gameObject();
    // OfSelf gives a usable box first, because Of leaves it untouched when nothing draws.
    Bounds bounds = RenderBounds::OfSelf(*body);
    RenderBounds::Of(*body, bounds);
    Vector3 far = point;
    if (SceneObject* camera = CameraManager::activeCamera.get())
        far = camera->transform().position() + camera->transform().forward() * VehicleGuns::kAimLength;
    aimPoint = AimPoint(hit, point, transform().position(), bounds.extents(), far);
    barrel->transform().LookAt(aimPoint);
    // Must follow LookAt, which sets the pitch that is limited here; aimPoint itself stays
    // unlimited.
    barrel->transform().SetEulerAngles(VehicleGuns::LimitBarrelPitch(barrel->transform().eulerAngles()));
}

void TankUserController::Destroy() {
    if (Tank* t = tank.get()) {
        // Both loops are switched off before the base clean-up, or they could play on after the
        // driver has gone.
        VehicleGuns::SwitchLoop(t->gun().drivingSound.get(), false);
        VehicleGuns::SwitchLoop(t->gun().aimingSound.get(), false);
    }
    VehicleInputController::Destroy();
}

}  // namespace rv
