/*
 * Moves a character's capsule from the wishes in inputMoveDirection and inputJump, with gravity,
 * jumps, steep slopes and moving platforms. Each step computes a wanted velocity, carries the
 * character along with its platform, moves the capsule and then derives the real velocity from the
 * distance covered. The hit callback runs during that move and leaves behind the ground normal and
 * the platform touched, from which landing and falling are decided. Platform speed is measured
 * separately in FixedUpdate, whichever update drives the motor.
 */
#include "characters/CharacterMotor.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(CharacterMotor);

namespace {
// Turns `from` toward `to` by the fraction t of the angle between them (lengths blend too).
// A zero target gives no direction to lean to, so `from` stays.
Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
    t = Mathf::Clamp01(t);
    float fromLength = from.magnitude(), toLength = to.magnitude();
    if (toLength < 1e-6f || fromLength < 1e-6f) return from;
    // Works by rotation: from straight up towards a normal leaning 40 degrees, t = 0.5 leans 20
    // degrees.
    Quaternion turn = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(from, to), t);
    return (turn * (from / fromLength)) * Mathf::Lerp(fromLength, toLength, t);
}
}  // namespace

void CharacterMotor::DescribeFields(FieldTable& fields) {
    fields.Add("canControl", &CharacterMotor::canControl)
        .Add("useFixedUpdate", &CharacterMotor::useFixedUpdate)
        .Add("inputMoveDirection", &CharacterMotor::inputMoveDirection)
        .Add("inputJump", &CharacterMotor::inputJump)
        .Add("grounded", &CharacterMotor::grounded);
}

void CharacterMotor::Awake() {
    tr = &transform();
    controller = Ref<CharacterController>(gameObject()->GetComponent<CharacterController>());
}

float CharacterMotor::CalculateJumpVerticalSpeed(float height) const {
    // A negative height (some rules feed one) would make the root NaN.
    return std::sqrt(2.0f * std::max(height, 0.0f) * std::max(movement.gravity, 0.0f));
}

bool CharacterMotor::TooSteep() const {
    float limit = controller ? controller->slopeLimit : 90.0f;
    // The normal's y is the cosine of the slope: with a limit of 45 degrees the bound is about
    // 0.707, so a normal with y = 0.6 is too steep. A zero normal would also pass for limits below
    // 90, so the callers ask only on their grounded path.
    return groundNormal.y <= std::cos(limit * Mathf::Deg2Rad);
}

bool CharacterMotor::TransfersOnJump() const {
    return movingPlatform.enabled && (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                                      movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

bool CharacterMotor::MoveWithPlatform() const {
    // PermaLocked carries the character in the air as well, which is why TransfersOnJump leaves
    // that mode out.
    return movingPlatform.enabled && movingPlatform.activePlatform &&
           (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked);
}

void CharacterMotor::TrackPlatform() {
    if (!movingPlatform.enabled) return;
    SceneObject* platform = movingPlatform.activePlatform.get();
    if (!platform) {
        movingPlatform.activePlatform.reset();
        movingPlatform.platformVelocity = Vector3::zero();
        return;
    }
    const Matrix4x4& now = platform->transform().localToWorldMatrix();
    float step = time().deltaTime();
    // Compares where one local point is now with where it was, so the platform's turning counts
    // too: 0.1 units in 0.02 seconds gives 5 per second. A new platform is skipped once, because
    // its stored matrix was taken at contact and not one fixed step ago.
    if (!movingPlatform.newPlatform && step > 0.0f)
        movingPlatform.platformVelocity =
            (now.MultiplyPoint3x4(movingPlatform.activeLocalPoint) - movingPlatform.lastMatrix.MultiplyPoint3x4(movingPlatform.activeLocalPoint)) /
            step;
    movingPlatform.lastMatrix = now;
    movingPlatform.newPlatform = false;
}

void CharacterMotor::FixedUpdate() {
    TrackPlatform();
    if (useFixedUpdate) UpdateFunction();
}

void CharacterMotor::Update() {
    if (!useFixedUpdate) UpdateFunction();
}

void CharacterMotor::UpdateFunction() {
    const float dt = time().deltaTime();
    // A paused frame would divide the measured displacement by zero and leave NaN for good.
    if (!(dt > 0.0f)) return;
    CharacterController* cc = controller.get();
    if (!cc || !tr) return;
    if (movingPlatform.activePlatform.get() == nullptr) movingPlatform.activePlatform.reset();

    // A working copy: movement.velocity keeps the last measured value, which the gravity step
    // still reads.
    Vector3 velocity = movement.velocity;
    velocity = ApplyInputVelocityChange(velocity);
    velocity = ApplyGravityAndJumping(velocity);

    if (MoveWithPlatform()) {
        Transform& platform = movingPlatform.activePlatform->transform();
        // How far the remembered contact point has travelled with the platform since the last
        // step.
        Vector3 moveDistance = platform.TransformPoint(movingPlatform.activeLocalPoint) - movingPlatform.activeGlobalPoint;
        if (moveDistance != Vector3::zero()) cc->Move(moveDistance);
        if (!controller || !movingPlatform.activePlatform) return;
        Quaternion newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
        Quaternion rotationDiff = newGlobalRotation * Quaternion::Inverse(movingPlatform.activeGlobalRotation);
        // Only the yaw is passed on, so a tilting platform does not tip the character over.
        float yaw = rotationDiff.eulerAngles().y;
        if (yaw != 0.0f) tr->Rotate(Vector3(0.0f, yaw, 0.0f));
    }

    // Taken after the platform carry, so the carry does not show up in the velocity measured
    // below.
    const Vector3 lastPosition = tr->position();
    Vector3 currentMovementOffset = velocity * dt;
    // Presses a grounded character down by at least its horizontal step, enough to keep contact on
    // descents up to 45 degrees. With stepOffset 0.3 and a step of 0.12 the push is 0.3. A jump
    // has already cleared `grounded`, so it is not pressed back.
    const float pushDownOffset =
        std::max(cc->stepOffset, Vector3(currentMovementOffset.x, 0.0f, currentMovementOffset.z).magnitude());
    if (grounded) currentMovementOffset -= Vector3::up() * pushDownOffset;

    movingPlatform.hitPlatform.reset();
    // Must be cleared right before the move, whose hit callback fills it in; still zero afterwards
    // means no ground was touched.
    groundNormal = Vector3::zero();
    movement.collisionFlags = cc->Move(currentMovementOffset);
    if (!controller) return;  // a hit callback removed the capsule
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    if (movingPlatform.enabled && movingPlatform.activePlatform != movingPlatform.hitPlatform && movingPlatform.hitPlatform) {
        movingPlatform.activePlatform = movingPlatform.hitPlatform;
        movingPlatform.lastMatrix = movingPlatform.hitPlatform->transform().localToWorldMatrix();
        movingPlatform.newPlatform = true;
    }

    // The character is never pushed sideways faster than it wanted to go.
    const Vector3 oldHVelocity{velocity.x, 0.0f, velocity.z};
    movement.velocity = (tr->position() - lastPosition) / dt;
    const Vector3 newHVelocity{movement.velocity.x, 0.0f, movement.velocity.z};
    // Without a wanted direction there is nothing to project on, and the division below would be
    // by zero.
    if (oldHVelocity == Vector3::zero()) {
        movement.velocity = Vector3(0.0f, movement.velocity.y, 0.0f);
    } else {
        // Keeps the share of the wanted speed actually achieved: wanting (4, 0, 0) and moving (2,
        // 0, 1) gives 8 / 16 = 0.5, so (2, 0, 0) remains. Being pushed backwards gives zero.
        float projected = Vector3::Dot(newHVelocity, oldHVelocity) / oldHVelocity.sqrMagnitude();
        movement.velocity = oldHVelocity * Mathf::Clamp01(projected) + Vector3::up() * movement.velocity.y;
    }

    // The push-down can also make the measured fall faster than the computed one; taking the
    // computed value back keeps it out of the velocity.
    if (movement.velocity.y < velocity.y - 0.001f) {
        if (movement.velocity.y < 0.0f) movement.velocity.y = velocity.y;  // sliding down a wall does not slow the fall
        else jumping.holdingJumpButton = false;                          // the head hit something
    }

    if (grounded && !IsGroundedTest()) {
        grounded = false;
        if (TransfersOnJump()) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        gameObject()->SendMessage("OnFall");
        // Gives back the push-down of this step, so a fall from an edge starts at the height
        // walked at.
        tr->SetPosition(tr->position() + Vector3::up() * pushDownOffset);
    } else if (!grounded && IsGroundedTest()) {
        grounded = true;
        jumping.jumping = false;
        // The platform's speed comes off on landing, because from here the platform carries the
        // character itself.
        StartSequence(SubtractNewPlatformVelocity());
        gameObject()->SendMessage("OnLand");
    }

    if (MoveWithPlatform()) {
        Transform& platform = movingPlatform.activePlatform->transform();
        // The centre of the capsule's lower sphere: centre 1, height 2 and radius 0.5 give 0.5
        // above the position. The next step compares against this pose, so it is stored after all
        // movement.
        movingPlatform.activeGlobalPoint = tr->position() + Vector3::up() * (cc->center.y - cc->height * 0.5f + cc->radius);
        movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = tr->rotation();
        movingPlatform.activeLocalRotation = Quaternion::Inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
    }
}

Sequence CharacterMotor::SubtractNewPlatformVelocity() {
    if (!TransfersOnJump()) co_return;
    if (movingPlatform.newPlatform) {
        Ref<SceneObject> platform = movingPlatform.activePlatform;
        // A new platform has no measured speed yet: one fixed step clears its flag and the next
        // measures it. If the character stands on another platform by then, that speed is not the
        // one to subtract.
        co_await FixedSteps(2);
        if (grounded && platform != movingPlatform.activePlatform) co_return;
    }
    movement.velocity -= movingPlatform.platformVelocity;
}

void CharacterMotor::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // Accepts only upward-facing surfaces met while moving down, and of several hits in one move
    // keeps the flattest.
    if (!(hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f)) return;
    // A contact within about 0.03 units of the last one keeps the old normal, so it does not
    // flicker while standing on an edge.
    if ((hit.point - movement.lastHitPoint).sqrMagnitude() > 0.001f || lastGroundNormal == Vector3::zero())
        groundNormal = hit.normal;
    else
        groundNormal = lastGroundNormal;
    movingPlatform.hitPlatform = Ref<SceneObject>(hit.gameObject());
    movement.hitPoint = hit.point;
    // Touching ground ends the platform speed carried through the air.
    movement.frameVelocity = Vector3::zero();
}

Vector3 CharacterMotor::ApplyInputVelocityChange(Vector3 velocity) {
    if (!canControl) inputMoveDirection = Vector3::zero();
    const float dt = time().deltaTime();

    Vector3 desiredVelocity;
    if (grounded && TooSteep()) {
        Vector3 downhill = Vector3(groundNormal.x, 0.0f, groundNormal.z).normalized();
        Vector3 projectedMoveDir = Vector3::Project(inputMoveDirection, downhill);
        // Slides downhill even without input. With slidingSpeed 15 and speedControl 0.4, full
        // input downhill gives 21 and full input uphill still slides down at 9.
        desiredVelocity = downhill + projectedMoveDir * sliding.speedControl +
                          (inputMoveDirection - projectedMoveDir) * sliding.sidewaysControl;
        desiredVelocity *= sliding.slidingSpeed;
    } else {
        desiredVelocity = GetDesiredHorizontalVelocity();
    }

    if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
        desiredVelocity += movement.frameVelocity;
        desiredVelocity.y = 0.0f;
    }

    if (grounded) desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, groundNormal);
    else velocity.y = 0.0f;

    // Limits the change per step: an acceleration of 30 at 0.02 seconds allows 0.6, so reaching
    // speed 6 from rest takes ten steps.
    float maxVelocityChange = (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
    Vector3 change = desiredVelocity - velocity;
    if (change.sqrMagnitude() > maxVelocityChange * maxVelocityChange) change = change.normalized() * maxVelocityChange;
    // Without control a character in the air keeps its momentum, while one on the ground is still
    // braked.
    if (grounded || canControl) velocity += change;
    // The capsule climbs slopes by itself as it moves; an upward speed here could lift it off the
    // ground.
    if (grounded) velocity.y = std::min(velocity.y, 0.0f);
    return velocity;
}

Vector3 CharacterMotor::ApplyGravityAndJumping(Vector3 velocity) {
    const float dt = time().deltaTime();
    const double now = time().time();
    if (!inputJump || !canControl) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = kButtonUp;
    }
    // A negative time means no press is stored. Holding the button does not move a stored time, so
    // a landing jumps only if the press is younger than kJumpBufferSeconds.
    if (inputJump && jumping.lastButtonDownTime < 0.0 && canControl) jumping.lastButtonDownTime = now;

    if (grounded) {
        velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
    } else {
        velocity.y = movement.velocity.y - movement.gravity * dt;
        if (jumping.jumping && jumping.holdingJumpButton) {
            // Without a base jump speed there is no extra-height window (it would never close).
            float baseSpeed = CalculateJumpVerticalSpeed(jumping.baseHeight);
            double window = baseSpeed > 0.0f ? jumping.extraHeight / baseSpeed : 0.0;
            // Holding the button cancels gravity for a while: extraHeight 4 at a base speed of 8
            // gives a window of 0.5 seconds.
            if (now < jumping.lastStartTime + window) velocity += jumping.jumpDir * movement.gravity * dt;
        }
        velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
    }

    if (grounded) {
        if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < kJumpBufferSeconds) {
            grounded = false;
            jumping.jumping = true;
            jumping.lastStartTime = now;
            jumping.lastButtonDownTime = kButtonUp;
            jumping.holdingJumpButton = true;
            // An amount of 0 jumps straight up, 1 along the ground normal.
            jumping.jumpDir = SlerpDirection(Vector3::up(), groundNormal, TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
            // Removes the gravity just applied, so the jump starts with its full speed.
            velocity.y = 0.0f;
            velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
            if (TransfersOnJump()) {
                movement.frameVelocity = movingPlatform.platformVelocity;
                velocity += movingPlatform.platformVelocity;
            }
            gameObject()->SendMessage("OnJump");
        } else {
            jumping.holdingJumpButton = false;
        }
    }
    return velocity;
}

Vector3 CharacterMotor::GetDesiredHorizontalVelocity() const {
    Vector3 desiredLocalDirection = tr->InverseTransformDirection(inputMoveDirection);
    float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
    if (grounded) {
        // The slope comes from the last measured movement, positive uphill. The clamp keeps
        // rounding from giving asin a value outside its range.
        float slope = std::asin(Mathf::Clamp(movement.velocity.normalized().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        maxSpeed *= movement.slopeSpeedMultiplier.Evaluate(slope);
    }
    return tr->TransformDirection(desiredLocalDirection * maxSpeed);
}

float CharacterMotor::MaxSpeedInDirection(const Vector3& q) const {
    if (q == Vector3::zero()) return 0.0f;
    if (!(movement.maxSidewaysSpeed > 0.0f)) {
        // No sideways speed: only the forward or backward limit remains.
        if (q.z > 0.0f) return movement.maxForwardSpeed;
        if (q.z < 0.0f) return movement.maxBackwardsSpeed;
        return 0.0f;
    }
    float zAxisEllipseMultiplier = (q.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed) / movement.maxSidewaysSpeed;
    if (!(zAxisEllipseMultiplier > 0.0f)) return q.x != 0.0f ? movement.maxSidewaysSpeed : 0.0f;
    // Speed limits form an ellipse. With forward 6 and sideways 3 the ratio is 2, so the diagonal
    // (1, 0, 1) scales to (1, 0, 0.5), normalises to (0.894, 0, 0.447) and stretches to length
    // 1.265, giving about 3.79.
    Vector3 temp = Vector3(q.x, 0.0f, q.z / zAxisEllipseMultiplier).normalized();
    return Vector3(temp.x, 0.0f, temp.z * zAxisEllipseMultiplier).magnitude() * movement.maxSidewaysSpeed;
}

Vector3 CharacterMotor::AdjustGroundVelocityToNormal(const Vector3& h, const Vector3& n) const {
    Vector3 sideways = Vector3::Cross(Vector3::up(), h);
    // Tilts the velocity onto the ground without changing its speed: (4, 0, 0) up a 30 degree
    // slope becomes about (3.46, 2, 0).
    return Vector3::Cross(sideways, n).normalized() * h.magnitude();
}

}  // namespace rv
