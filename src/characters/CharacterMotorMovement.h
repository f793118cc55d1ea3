#pragma once
// Movement settings and state of a CharacterMotor: speed limits, acceleration limits, gravity,
// the measured velocity and the last ground contact.
#include "platform/math/AnimationCurve.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionFlags.h"

namespace rv {

struct CharacterMotorMovement {
    float maxForwardSpeed = 10.0f;
    float maxSidewaysSpeed = 10.0f;
    float maxBackwardsSpeed = 10.0f;
    // Speed factor by the climb angle (degrees) of the current velocity. Keys have flat tangents,
    // so the factor eases smoothly from 1 on the flat to 0 straight up, with no kink at 0 degrees.
    AnimationCurve slopeSpeedMultiplier{{Keyframe(-90.0f, 1.0f, 0.0f, 0.0f), Keyframe(0.0f, 1.0f, 0.0f, 0.0f),
                                         Keyframe(90.0f, 0.0f, 0.0f, 0.0f)},
                                        CurveInterpolation::Smooth};
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;

    CollisionFlags collisionFlags = CollisionFlags::None;
    Vector3 velocity;
    Vector3 frameVelocity;
    Vector3 hitPoint;
    Vector3 lastHitPoint{Mathf::Infinity, 0.0f, 0.0f};
};

}  // namespace rv
