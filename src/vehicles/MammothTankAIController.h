#pragma once
// The boss tank's gunner: cannon shots from its two barrels by turns while the burst count is
// high, then grenade shells from its two launchers, then a rest with the turret turned home.
// It never drives.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/GunnerAIController.h"

namespace rv {

class MammothTank;
class SceneObject;

enum class MammothTankAIState { INACTIVE = 0, IDLE = 1, AIM = 2, FIRE1 = 3, FIRE2 = 4, COOLDOWN = 5 };

class MammothTankAIController : public GunnerAIController<MammothTankAIState> {
public:
    static constexpr float kTooClose = 15.0f;
    static constexpr float kLauncherRise = 60.0f;  // degrees the launchers point above the barrels
    static constexpr int32_t kBurst = 6;
    static constexpr float kRestSeconds = 5.0f;
    static constexpr int kFlashParticles = 20;
    static constexpr const char* kShell = "GrenadeShell";

    Ref<MammothTank> mammothTank;
    float driveTimer = 5.0f;
    int32_t driveDirection = 1;
    int32_t currentWeaponSide = -1;
    float cooldownTimer = kRestSeconds;
    int32_t cooldown = kBurst;

    MammothTankAIController() : GunnerAIController(kTooClose) {}

    void Initialize() override;

protected:
    GunData* LiveGun() override;
    void RunTimers(GunData& aGun) override;
    void Aim() override;
    void Act() override;

private:
    void Cannon(SceneObject* aFlash);
    void Shell(SceneObject* aFlash);
};

}  // namespace rv
