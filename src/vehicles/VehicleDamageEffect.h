#pragma once
// Smoke from a badly hurt vehicle, then fire that keeps burning it down: attached once health is
// low, removed when the vehicle is destroyed.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioSource;
class Vehicle;

class VehicleDamageEffect : public Component {
public:
    static constexpr float kSmokeLinger = 2.5f;

    Ref<Vehicle> vehicle;
    Ref<SceneObject> referenceObject;
    Ref<SceneObject> smoke;
    Ref<SceneObject> fire;
    bool onFire = false;
    float damagePerSecondWhenOnFire = 1.0f;
    float damageTimer = 1.0f;
    Ref<AudioSource> fireAudio;

    void Attach(Vehicle& aVehicle);
    // Lets the smoke thin out, puts the fire out and removes the component.
    void Remove();
    void Update() override;
};

}  // namespace rv
