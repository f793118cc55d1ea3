#pragma once
// Base of every walking person (the hero, enemy soldiers, bosses): owns the character's record,
// its capsule, motor, controller and animator, feeds the controller's wishes to the motor every
// physics step, and names the hit effect of a hit. Concrete kinds add behaviour through the hooks.
#include <cstdint>
#include <string>

#include "core/CharacterData.h"
#include "characters/CharacterManager.h"
#include "combat/DamageReceiver.h"
#include "combat/WeaponHolder.h"
#include "core/SpawnData.h"
#include "core/HitData.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace rv {

class Animator;
class CharacterController;
class CharacterInputController;
class CharacterMotor;
struct ProjectileData;

class Character : public Component, public DamageReceiver, public WeaponHolder {
public:
    bool allowInput = false;
    std::string type;
    CharacterData characterData;
    Ref<CharacterController> characterController;
    Ref<CharacterMotor> characterMotor;
    Ref<CharacterInputController> controller;
    Ref<Animator> animator;
    HitData hitData;
    Ray ray;
    RaycastHit rayCastHit;
    uint32_t layerMask;
    SpawnData spawnData;

    Character();

    static constexpr float kCapsuleCenterY = 1.01f;
    static constexpr float kCapsuleRadius = 0.25f;
    static constexpr float kCapsuleHeight = 1.85f;

    void Initialize(const std::string& aType, CharacterManager::CONTROLLER aController, const CharacterData& aCharacterData,
                    const SpawnData& aSpawnData);
    virtual void InitializeSpecific() {}
    void FixedUpdate() override;
    void AllowInput(bool aState);
    std::string GetImpactType(float aDamage) const override;
    bool IsAlive() const override { return !characterData.playerDead; }
    // True exactly when the hit killed the character.
    bool Damage(ProjectileData& aProjectileData, HitData& aHitData) override;
    // The controller's aim for a shot that hit nothing; zero without a controller.
    Vector3 WantedBulletDirection(const Vector3& anOrigin) override;
    // The motor's velocity; zero without a motor.
    Vector3 CarriedVelocity() const override;
    void SetAnimation(const std::string& anAnimation);
    void ResetAnimation(const std::string& anAnimation);
    virtual void PlaySFX(const std::string& aSoundEffect);
    // Animation events "SetAnimation", "ResetAnimation" and "PlaySFX" with a text argument.
    bool OnMessage(std::string_view message, const std::any& argument) override;

    // The move the physics step hands the motor for a stick deflection at a yaw angle.
    static Vector3 MoveDirection(float yawDegrees, float horAxis, float verAxis);

protected:
    // The start of every character's frame step: motor and controller run only while the game
    // runs, the controller only with input allowed. Returns the controller when the step goes on
    // (alive, not paused, a controller present), otherwise null.
    CharacterInputController* BeginFrameStep();
    // What a shot from `anOrigin` along `aDirection` would hit, into `hitData` (cleared when it hits
    // nothing within 500 m); the distance is measured from `aMeasureFrom`.
    void TraceShot(const Vector3& anOrigin, const Vector3& aDirection, const Vector3& aMeasureFrom);
};

}  // namespace rv
