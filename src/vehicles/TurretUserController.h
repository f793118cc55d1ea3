#pragma once
// The hero at a gun emplacement: "Mouse X" turns the whole emplacement, the guns look where the
// camera looks and fire by turns with "Fire1"; "Use" gets off. On touch builds the HUD shows the
// turret's controls while he is on it, on whichever HUD (story or battle) was on screen.
#include <cstdint>

#include "core/HitData.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"
#include "vehicles/VehicleLinks.h"

namespace rv {

class SceneObject;
class Turret;

class TurretUserController : public VehicleInputController {
public:
    static constexpr float kShake = 2.0f;

    Ref<Turret> turret;
    float deltaTime = 0.0f;
    int32_t currentBarrel = 0;
    // The last aim hit: fresh (no hit) whenever the aim ray finds nothing.
    HitData hitData;
    bool continuesX = true;
    float storedY = 0.0f;
    float maxAngle = 35.0f;
    float lerpFactor = 0.7f;
    // Which HUD got the turret controls (and gets its own back).
    enum class SwitchedHud { None, Story, Battle };
    SwitchedHud switchedHud = SwitchedHud::None;

    void Initialize() override;
    void ControllerUpdate() override;
    void Destroy() override;

protected:
    // How far ahead of the camera the aim ray starts.
    virtual float AimStart() const { return 5.0f; }
    virtual void Shoot(SceneObject* aFlash);
    Ref<SceneObject> aimObject_;

private:
    void SwitchHud(VehicleLinks::JoystickSet aSet, bool aBattle);
};

}  // namespace rv
