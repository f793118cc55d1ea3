#pragma once
// Moves one character's capsule through the level: turns the wished move direction and the jump
// button into a velocity (acceleration limits, slopes, sliding, gravity, variable-height jumps,
// carrying by moving ground), moves the capsule and works out from the contacts whether the
// character stands on ground. Announces "OnJump", "OnLand" and "OnFall" to its object.
#include "characters/CharacterMotorJumping.h"
#include "characters/CharacterMotorMovement.h"
#include "characters/CharacterMotorMovingPlatform.h"
#include "characters/CharacterMotorSliding.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class CharacterMotor : public Component {
public:
    // How long a press is remembered before landing.
    static constexpr double kJumpBufferSeconds = 0.2;
    static constexpr double kButtonUp = -100.0;

    bool canControl = true;
    bool useFixedUpdate = true;
    Vector3 inputMoveDirection;
    bool inputJump = false;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    bool grounded = true;
    Vector3 groundNormal;
    Vector3 lastGroundNormal;
    Transform* tr = nullptr;
    Ref<CharacterController> controller;

    static void DescribeFields(FieldTable& fields);

    bool IsJumping() const { return jumping.jumping; }
    bool IsGrounded() const { return grounded; }
    bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
    bool IsTouchingCeiling() const { return HasFlag(movement.collisionFlags, CollisionFlags::Above); }
    bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
    Vector3 GetDirection() const { return inputMoveDirection; }
    void SetControllable(bool controllable) { canControl = controllable; }
    // Take-off speed reaching `height` under the motor's gravity; negative heights count as 0.
    float CalculateJumpVerticalSpeed(float height) const;
    float MaxSpeedInDirection(const Vector3& localDirection) const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    void UpdateFunction();
    void TrackPlatform();
    Vector3 ApplyInputVelocityChange(Vector3 velocity);
    Vector3 ApplyGravityAndJumping(Vector3 velocity);
    Vector3 GetDesiredHorizontalVelocity() const;
    Vector3 AdjustGroundVelocityToNormal(const Vector3& h, const Vector3& n) const;
    bool TooSteep() const;
    bool MoveWithPlatform() const;
    bool TransfersOnJump() const;
    Sequence SubtractNewPlatformVelocity();
};

}  // namespace rv
