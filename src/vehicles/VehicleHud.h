#pragma once
// What a vehicle asks of the HUD above it: on touch builds, the joystick set that drives it.
namespace rv {

class VehicleHud {
public:
    virtual ~VehicleHud() = default;

    // The HUD's joystick sets on touch builds (the order of the HUD's own list).
    enum class JoystickSet { Normal = 0, Car = 1, Plane = 2, Turret = 3 };

    // The set on the story HUD, and the same on the battle HUD (the one on screen in a battle).
    virtual void UpdateJoystickSet(JoystickSet aSet) = 0;
    virtual void UpdateBattleJoystickSet(JoystickSet aSet) = 0;
};

}  // namespace rv
