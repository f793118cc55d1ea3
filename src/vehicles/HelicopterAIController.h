#pragma once
// An enemy helicopter: lifts off to hover 25 m up, turns its nose on the hero within range and
// fires its guns in bursts of double shots with a pause between; after its second burst it glides
// to the next free one of five hover points round where it rose.
#include <array>
#include <cstdint>

#include "characters/HeroTargetData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Helicopter;
class SceneObject;

class HelicopterAIController : public VehicleInputController {
public:
    // The Apache's rocket volley (FIRE2) is one more state of the same machine.
    enum class State { INACTIVE = 0, IDLE = 1, AIM = 2, FIRE = 3, COOLDOWN = 4, MOVING = 5, LIFTOFF = 6, FIRE2 = 7 };
    static constexpr float kHoverRise = 25.0f;
    static constexpr float kLegSpan = 25.0f;
    static constexpr float kNoseDown = 30.0f;
    static constexpr int kFlashParticles = 20;

    Ref<Helicopter> helicopter;
    HeroTargetData targetData;
    State state = State::LIFTOFF;
    int32_t fired = 0;
    int32_t cooldown = 5;
    float cooldownTimer = 2.0f;
    bool clearPath = false;
    int32_t currentPosition = 0;
    std::array<Vector3, 5> movingPositions{};
    float movementTimer = 0.0f;
    float upAndDownTimer = 0.0f;
    float upAndDownMovement = 0.25f;
    Vector3 startPosition;
    float deltaTime = 0.0f;

    void Initialize() override;
    void ControllerUpdate() override;
    void Reset() override {}
    void Think(const HeroTargetData& aTarget, float aDeltaTime);

    // The hover points: where it stands, then 25 m east, north, west and south of it.
    void SetPositions();

protected:
    // A frame of lift-off; true once at hover height.
    virtual bool LiftOff();
    // Nose and guns toward the hero; chooses to fire once on target.
    virtual void AimAI();
    virtual void Fire();
    virtual void FireRockets() {}
    virtual void RestOver() {
        cooldown = 5;
        cooldownTimer = 3.0f;
    }
    virtual void EndOfFrame(State) {}
    // The angle left between the nose and its goal, after this frame's turn.
    float TurnTowardTarget(SceneObject* aGun, const Vector3& aGunTarget);
    void CalculateNewPosition();
    void Move();
};

}  // namespace rv
