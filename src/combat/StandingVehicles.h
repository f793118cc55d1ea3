#pragma once
// The vehicles above the combat layer that a collapsing building takes with it.
namespace rv {

class SceneObject;

class StandingVehicles {
public:
    virtual ~StandingVehicles() = default;

    // Destroys the vehicle that `anObject` is (or is part of).
    virtual void KillVehicle(SceneObject& anObject) = 0;
};

}  // namespace rv
