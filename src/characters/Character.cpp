/*
 * Sets up a walking character and carries its controller's wishes to the motor. Initialize
 * prepares capsule, motor and animator, places the object and then hands over to the concrete
 * kind, which attaches its controller. After that the physics step passes the stick to the motor,
 * while a kind's own frame step starts with BeginFrameStep and may call TraceShot to fill the
 * shared hitData. Pause, allowInput and playerDead decide between them whether anything moves.
 */
#include "characters/Character.h"

#include "characters/CharacterInputController.h"
#include "characters/CharacterMotor.h"
#include "core/GameLayers.h"
#include "core/Data.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(Character);

Character::Character() : layerMask(GameLayers::kProjectileMask) {}

// Capsule and motor are looked up before being added, so an object that already has them does not
// get a second one.
void Character::Initialize(const std::string& aType, CharacterManager::CONTROLLER, const CharacterData& aCharacterData,
                           const SpawnData& aSpawnData) {
    type = aType;
    characterData = aCharacterData;
    hitData = HitData();

    SceneObject& object = *gameObject();
    auto* capsule = object.GetComponent<CharacterController>();
    if (!capsule) capsule = object.AddComponent<CharacterController>();
    capsule->center = {0.0f, kCapsuleCenterY, 0.0f};
    capsule->slopeLimit = 90.0f;
    capsule->radius = kCapsuleRadius;
    capsule->height = kCapsuleHeight;
    characterController = capsule;

    auto* motor = object.GetComponent<CharacterMotor>();
    if (!motor) motor = object.AddComponent<CharacterMotor>();
    motor->controller = Ref<CharacterController>(capsule);
    // Velocity changes are effectively instant: the walk feels direct on a touch stick.
    motor->movement.maxGroundAcceleration = 1000000.0f;
    motor->movement.maxAirAcceleration = 1000000.0f;
    motor->movement.maxForwardSpeed = characterData.speed;
    motor->movement.maxSidewaysSpeed = characterData.speed;
    motor->movement.maxBackwardsSpeed = characterData.speed;
    motor->movement.gravity = 80.0f;
    motor->movement.maxFallSpeed = 40.0f;
    motor->jumping.baseHeight = characterData.jumpHeight;
    motor->jumping.extraHeight = 0.0f;
    motor->sliding.enabled = false;
    motor->useFixedUpdate = false;
    characterMotor = motor;

    animator = Ref<Animator>(object.GetComponent<Animator>());
    spawnData = aSpawnData;
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    // Must come last: the hook may read the placed transform and override the defaults above, as
    // Boss does with the capsule's slope limit and height.
    InitializeSpecific();
}

// Yaw turns the x and z parts and leaves the middle 1 alone. A deflection of (0.3, 0.4) gives a
// vector of length sqrt(0.09 + 1 + 0.16), about 1.12.
Vector3 Character::MoveDirection(float yawDegrees, float horAxis, float verAxis) {
    // The middle 1 is how the walk has always felt: any deflection moves at full speed or more.
    return Quaternion::Euler(0.0f, yawDegrees, 0.0f) * Vector3(horAxis, 1.0f, verAxis);
}

// An early return leaves the motor's last direction in place, which is why AllowInput clears it
// when input is switched off.
void Character::FixedUpdate() {
    if (Data::pause || !allowInput || characterData.playerDead) return;
    CharacterMotor* motor = characterMotor.get();
    CharacterInputController* input = controller.get();
    // A kind whose controller could not be attached stands still rather than reading nothing.
    if (!motor || !input) return;
    motor->inputMoveDirection = MoveDirection(transform().eulerAngles().y, input->horAxis, input->verAxis);
}

void Character::TraceShot(const Vector3& anOrigin, const Vector3& aDirection, const Vector3& aMeasureFrom) {
    // Cleared first so that a miss cannot leave the previous shot's target behind.
    hitData.result = false;
    hitData.position = Vector3::zero();
    hitData.distance = 0.0f;
    hitData.gameObject = nullptr;
    RaycastHit hit;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (physics && physics->Raycast(anOrigin, aDirection, hit, 500.0f, layerMask)) {
        hitData.result = true;
        hitData.position = hit.point;
        hitData.gameObject = hit.gameObject();
        hitData.distance = (hit.point - aMeasureFrom).magnitude();
    }
}

// For a dead character it returns before touching motor or controller, so both keep the enabled
// state they had.
CharacterInputController* Character::BeginFrameStep() {
    if (characterData.playerDead) return nullptr;
    CharacterMotor* motor = characterMotor.get();
    CharacterInputController* input = controller.get();
    if (motor) motor->SetEnabled(!Data::pause);
    if (input) input->SetEnabled(!Data::pause);
    if (Data::pause) return nullptr;
    // Overrides the enabling above when input is forbidden. The controller is still returned then,
    // so the caller's frame step goes on with the idle values left by AllowInput.
    if (input) input->SetEnabled(allowInput);
    return input;
}

void Character::AllowInput(bool aState) {
    allowInput = aState;
    if (CharacterMotor* motor = characterMotor.get()) motor->inputMoveDirection = Vector3::zero();
    CharacterInputController* input = controller.get();
    if (!input) return;
    // Clears held axes and buttons; otherwise a disabled controller would go on reporting the last
    // ones.
    input->Reset();
    input->SetEnabled(aState);
}

// The limits belong to the smaller class: 1 is small, 1.5 and 5 are medium, 5.5 is large. Death
// wins over any damage value.
std::string Character::GetImpactType(float aDamage) const {
    if (characterData.playerDead) return "EnemyDie";
    if (aDamage <= 1.0f) return "EnemyHitSmall";
    if (aDamage <= 5.0f) return "EnemyHitMedium";
    return "EnemyHitLarge";
}

bool Character::Damage(ProjectileData&, HitData&) { return false; }

Vector3 Character::WantedBulletDirection(const Vector3& anOrigin) {
    if (CharacterInputController* input = controller.get()) return input->GetBulletDirection(anOrigin);
    return Vector3::zero();
}

Vector3 Character::CarriedVelocity() const {
    // Asks the object rather than characterMotor, so it does not depend on Initialize having run.
    if (auto* motor = gameObject()->GetComponent<CharacterMotor>()) return motor->movement.velocity;
    return Vector3::zero();
}

void Character::SetAnimation(const std::string& anAnimation) {
    if (Animator* a = animator.get()) a->SetBool(anAnimation, true);
}

void Character::ResetAnimation(const std::string& anAnimation) {
    // Death is merely logged; the flag below is still cleared.
    if (characterData.playerDead) Log::Debug("Character", "I am already dead!");
    if (Animator* a = animator.get()) a->SetBool(anAnimation, false);
}

// The base plays nothing, yet OnMessage still reports the message as handled.
void Character::PlaySFX(const std::string&) {}

bool Character::OnMessage(std::string_view message, const std::any& argument) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The text may
    // come inside an AnimationEvent or as a plain std::string; any other argument is refused.
    const auto* event = std::any_cast<AnimationEvent>(&argument);
    const std::string* text = event ? &event->stringParameter : std::any_cast<std::string>(&argument);
    if (!text) return false;
    if (message == "SetAnimation") SetAnimation(*text);
    else if (message == "ResetAnimation") ResetAnimation(*text);
    else if (message == "PlaySFX") PlaySFX(*text);
    else return false;
    return true;
}

}  // namespace rv
