#pragma once
// An enemy tank: idles until the hero comes within range, turns its turret and barrel on him,
// fires a burst of five shells, then turns the turret home and drives off for a while, forward
// and backward by turns.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/GunnerAIController.h"

namespace rv {

class Tank;

enum class TankAIState { INACTIVE = 0, IDLE = 1, AIM = 2, FIRE = 3, COOLDOWN = 4 };

class TankAIController : public GunnerAIController<TankAIState> {
public:
    static constexpr float kTooClose = 8.0f;
    static constexpr float kDriveAcceleration = 10.0f;
    static constexpr int32_t kBurst = 5;
    static constexpr float kDriveSeconds = 10.0f;

    Ref<Tank> tank;
    float driveTimer = 5.0f;
    int32_t driveDirection = 1;
    int32_t cooldown = kBurst;

    TankAIController() : GunnerAIController(kTooClose) {}

    void Initialize() override;

protected:
    GunData* LiveGun() override;
    void Aim() override;
    void Act() override;
};

}  // namespace rv
