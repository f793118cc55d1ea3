/*
 * Runs a scripted enemy as a Character whose decisions come from a CharacterBossInput and whose
 * shots go through an EnemyWeapon. Setup happens in the InitializeSpecific hook, once the base has
 * placed the object; each frame then turns the controller's wishes into motor, animator and weapon
 * calls. The controller shares bossData: hits change health and the active flag here, and the
 * controller reads both to switch stages or stop.
 */
#include "characters/Boss.h"

#include "characters/CharacterBossInput.h"
#include "characters/CharacterDeath.h"
#include "characters/CharacterMotor.h"
#include "core/GameLayers.h"
#include "combat/EnemyWeapon.h"
#include "core/ProjectileData.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Boss);

Boss::~Boss() = default;

void Boss::InitializeSpecific() {
    SceneObject& object = *gameObject();
    allowInput = true;
    characterData.AI = true;
    // The record must be fresh before the controller is set up below, because the controller fills
    // its stage list and taunt sound.
    bossData = CharacterBossData();
    bossData.prefab = characterData.prefab;
    if (CharacterController* capsule = characterController.get()) {
        capsule->center = {0.0f, 1.07f, 0.0f};
        capsule->slopeLimit = 45.0f;
        capsule->radius = 0.25f;
        capsule->height = 2.0f;
    }
    object.SetLayerRecursively(GameLayers::Enemies);
    targetLocation = spawnData.position;
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SyncTransforms();

    auto* input = object.AddComponent<CharacterBossInput>();
    controller = input;
    input->Initialize();
    // BeginFrameStep turns it on at the first unpaused frame with input allowed.
    input->SetEnabled(false);

    currentWeapon = characterData.weapon;
    BuildWeapon();
}

// The weapon is built from characterData, so characterData.weapon must already name the new one.
// Recording previousWeapon keeps Update from rebuilding it every frame.
void Boss::BuildWeapon() {
    if (weapon) weapon->Destroy();
    weapon = std::make_unique<EnemyWeapon>();
    weapon->Initialize(characterData, gameObject(), animator.get());
    previousWeapon = currentWeapon;
}

void Boss::Update() {
    CharacterInputController* input = BeginFrameStep();
    if (!input) return;
    CharacterMotor* motor = characterMotor.get();

    if (previousWeapon != currentWeapon) {
        characterData.weapon = currentWeapon;
        BuildWeapon();
    }
    if (motor) motor->inputJump = input->jump;
    if (Animator* a = animator.get()) {
        a->SetFloat("Horizontal", input->horAxis);
        a->SetFloat("Vertical", input->verAxis);
        // Walking cancels the hit reactions that Damage raised.
        if (input->horAxis != 0.0f || input->verAxis != 0.0f)
            for (int i = 1; i <= 4; ++i) a->SetBool("Hit" + std::to_string(i), false);
    }
    if (!input->primaryFire) {
        weapon->Update(false, nullptr);
        return;
    }
    Vector3 origin = weapon->bulletOrigin();
    TraceShot(origin, input->GetBulletDirection(origin), origin);
    input->hitData = hitData;
    weapon->Update(true, &hitData);
}

// Hits before activation or after death change nothing, not even the hit count. In god mode a hit
// still counts and shows its reaction.
bool Boss::Damage(ProjectileData& aProjectileData, HitData& aHitData) {
    if (!bossData.active || characterData.playerDead) return false;
    bossData.amountOfHitsTaken += 1;
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    // Stored as a fraction: 50 of 200 health gives 0.25.
    characterData.healthAsPercentage = characterData.health / characterData.maxHealth;
    if (characterData.health <= 0.0f) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    int n = bossData.prefab == "EnemyKatie" ? random().Range(1, 5) : 1;
    if (auto* audio = Scripts::audioManager.get())
        audio->PlaySFX3D("Characters/Enemies/EnemyHit" + std::to_string(n), gameObject());
    if (Animator* a = animator.get()) a->SetBool("Hit" + std::to_string(n), true);
    return false;
}

void Boss::Kill(ProjectileData& aProjectileData, HitData& aHitData) {
    if (weapon) weapon->SetWeaponActive(false);
    if (AudioSource* taunt = bossData.tauntSound.get()) taunt->Stop();
    // With this off, further hits are ignored and the controller's Update returns at once.
    bossData.active = false;
    CharacterDeath::Kill(*this, aProjectileData, aHitData, false, kRemoveAfter);
}

}  // namespace rv
