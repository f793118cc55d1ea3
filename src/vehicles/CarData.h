#pragma once
// A car's drive settings from its "CarSettings" entry, plus the speeds the car keeps up to date.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class CarSound;

struct CarData {
    float maxSpeed = 0.0f;
    float maxSpeedInverse = 0.0f;
    float accelerationGain = 0.0f;
    float decelerationGain = 0.0f;
    float turnGain = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float grip = 0.0f;
    float driftGrip = 0.0f;
    float strength = 80.0f;
    float damping = 0.0f;
    float hoverOffset = 0.08f;
    float mass = 0.0f;
    float maxWheelTurn = 45.0f;
    float currentSpeed = 0.0f;
    float currentSpeedPerc = 0.0f;
    std::string soundSet;
    Ref<CarSound> sound;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
