#pragma once
// An enemy attack helicopter: after lift-off it bobs at its hover height; two bursts of five gun
// shots, each with a short pause, then two pairs of rockets, then a glide to the next hover point.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/HelicopterAIController.h"

namespace rv {

class Apache;

class ApacheAIController : public HelicopterAIController {
public:
    static constexpr float kTopRotorSpeed = 20.0f;

    Ref<Apache> apache;
    // The controller's own rocket interval: nothing sets it, so volleys follow as fast as the
    // states allow.
    float rof2 = 0.0f;
    float currentRof2 = 0.0f;
    int32_t currentLauncher = -1;

    ApacheAIController() { cooldownTimer = 1.0f; }
    void Initialize() override;

protected:
    bool LiftOff() override;
    void AimAI() override;
    void Fire() override;
    void FireRockets() override;
    void RestOver() override {
        cooldown = 5;
        cooldownTimer = 1.0f;
    }
    void EndOfFrame(State anEntered) override;

private:
    void Rocket(SceneObject* aFlash);
};

}  // namespace rv
