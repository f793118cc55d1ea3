#pragma once
// An enemy tank: idles until the hero comes within range, turns its turret and barrel on him,
// fires a burst of five shells, then turns the turret home and drives off for a while, forward
// and backward by turns.
#include <cstdint>

#include "characters/HeroTargetData.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Tank;

class TankAIController : public VehicleInputController {
public:
    enum class State { INACTIVE = 0, IDLE = 1, AIM = 2, FIRE = 3, COOLDOWN = 4 };
    static constexpr float kTooClose = 8.0f;
    static constexpr float kDriveAcceleration = 10.0f;
    static constexpr int32_t kBurst = 5;
    static constexpr float kDriveSeconds = 10.0f;

    Ref<Tank> tank;
    HeroTargetData targetData;
    State state = State::IDLE;
    float driveTimer = 5.0f;
    int32_t driveDirection = 1;
    int32_t cooldown = kBurst;
    float deltaTime = 0.0f;

    void Initialize() override;
    void ControllerUpdate() override;
    void Reset() override {}
    // One frame against a given target (without one, nothing happens and no timer runs).
    void Think(const HeroTargetData& aTarget, float aDeltaTime);

private:
    void Aim();
    void Fire();
};

}  // namespace rv
