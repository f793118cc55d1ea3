#pragma once
// An enemy jet: climbs to its patrol height toward its lift-off point, circles a patrol point that
// itself circles, and once the hero is in range makes bombing runs over him: four bombs, then out
// past where the run began before it turns back to patrol. In mission 25 it flies as a target the
// hero can pass through (no crash check, a trigger body) between 80 and 120 m up.
#include <cstdint>

#include "characters/HeroTargetData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class F22;

class F22AIController : public VehicleInputController {
public:
    enum class State { INACTIVE = 0, FIRE = 1, PATROL = 2, LIFTOFF = 3 };
    static constexpr uint32_t kCrashMask = 8193;  // layers 0 and 13
    static constexpr int kTargetMission = 25;
    static constexpr float kSightAngle = 15.0f;
    static constexpr float kBombReach = 40.0f;

    Ref<F22> f22;
    HeroTargetData targetData;
    State state = State::LIFTOFF;
    int32_t fired = 0;
    float returnToPatrolDistance = 250.0f;
    float rotateTimer = 3.0f;
    float rotateDirection = -1.0f;
    float thrustSpeed = 30.0f;
    Vector3 attackPosition;
    Vector3 targetPosition;
    Vector3 groundPosition;
    bool targetInRange = false;
    float deltaTime = 0.0f;

    void Initialize() override;
    void ControllerUpdate() override;
    void Reset() override {}
    void Think(const HeroTargetData& aTarget, float aDeltaTime);
    void OnDestroy() override;

private:
    bool TargetInSight() const;
    void Level();
    void Circle();
    void Attack();
    bool Crashed();
};

}  // namespace rv
