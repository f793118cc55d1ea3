#pragma once
// A helicopter with twin machine guns. Flown, it is pushed by forces toward a target speed on
// each axis and tilts with its speed; its rotors turn at the rotor rate. Left, it falls.
#include "vehicles/HelicopterData.h"
#include "vehicles/Vehicle.h"

namespace rv {

class Helicopter : public Vehicle {
public:
    static constexpr float kPlayerRotorSpeed = 1200.0f;

    HelicopterData helicopterData;
    float maxSpeed = 50.0f;
    Vector3 accelerationMultiplier = Vector3(1.4f, 1.4f, 1.4f);
    Vector3 dragMultiplier = Vector3(0.9f, 0.95f, 0.9f);
    float maxPitchAngle = 25.0f;
    float maxRollAngle = 25.0f;

    // The flight record the controllers fly with (the Apache's holds its rockets too).
    virtual HelicopterData& flight() { return helicopterData; }

    // The forces of one frame of flight toward the wished speeds, in the vehicle's own axes, for a
    // local velocity `aLocal` and mass `aMass` (sideways, vertical, forward and drag together).
    Vector3 FlightForce(const Vector3& aLocal, float aMass, float aHorAxis, float aVerAxis, bool anUp, bool aDown) const;
    // The body's tilt for a local velocity: pitch with forward speed, roll against sideways speed.
    Vector3 Tilt(const Vector3& aLocal, float aYaw) const;
    // Guns and flashes look at the point.
    virtual void Aim(const Vector3& aPoint);

    void InitializeSpecific() override;
    void UpdateSpecific() override;
    void EnterVehicleSpecific() override;

protected:
    // The parts below the vehicle: "<prefab>/<prefab>Guns", rotors, flashes.
    virtual void SetUpParts();
    void SetUpBody(const char* aRotorSound);
};

}  // namespace rv
