/*
 * Runs a soldier from spawn to death. InitializeSpecific sets up the capsule, the input component
 * and the weapon; Update then passes the input's wishes to the animator, the shot trace and the
 * weapon. currentWeapon is the weapon asked for and previousWeapon the one built, so changing
 * currentWeapon is enough to have it replaced on the next update. Damage lowers the health and
 * either starts a hit reaction or goes on to Kill.
 */
#include "characters/Enemy.h"

#include "characters/CharacterDeath.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterEnemyInput.h"
#include "characters/CharacterMotor.h"
#include "core/GameLayers.h"
#include "combat/EnemyWeapon.h"
#include "core/ProjectileData.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Enemy);

Enemy::~Enemy() = default;

void Enemy::InitializeSpecific() {
    SceneObject& object = *gameObject();
    allowInput = CharacterManager::enemiesAllowed;
    characterData.AI = true;
    if (CharacterController* capsule = characterController.get()) {
        // Height 2.3 around a centre at 1.2 makes the capsule reach from 0.05 to 2.35 above the
        // object's origin.
        capsule->center = {0.0f, 1.2f, 0.0f};
        capsule->slopeLimit = 45.0f;
        capsule->radius = 0.6f;
        capsule->height = 2.3f;
    }
    if (CharacterMotor* m = characterMotor.get()) m->jumping.enabled = false;
    object.SetLayerRecursively(GameLayers::Enemies);
    if (SceneObject* spawner = spawnData.gameObject.get()) transform().SetPosition(spawner->transform().position());
    targetLocation = spawnData.position;
    // The transform has just been moved directly; this brings the physics world up to date with
    // it.
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SyncTransforms();

    auto* input = object.AddComponent<CharacterEnemyInput>();
    controller = input;
    input->Initialize();
    input->SetEnabled(false);

    // At the start the name comes from characterData; on a later change Update copies it the other
    // way, before BuildWeapon hands characterData to the new weapon.
    currentWeapon = characterData.weapon;
    BuildWeapon();
    if (Transform* s = transform().FindDeep("Bip001 Spine")) spine = s->gameObject();
}

void Enemy::BuildWeapon() {
    if (weapon) weapon->Destroy();
    weapon = std::make_unique<EnemyWeapon>();
    weapon->Initialize(characterData, gameObject(), animator.get());
    // Marks the request as met; otherwise Update would rebuild the weapon every frame.
    previousWeapon = currentWeapon;
}

void Enemy::Update() {
    CharacterInputController* input = BeginFrameStep();
    if (!input) return;

    if (previousWeapon != currentWeapon) {
        characterData.weapon = currentWeapon;
        BuildWeapon();
    }
    if (Animator* a = animator.get()) {
        a->SetFloat("Horizontal", input->horAxis);
        a->SetFloat("Vertical", input->verAxis);
    }
    if (input->primaryFire) {
        // Without the spine bone the shot starts 1.4 above the object's origin.
        Vector3 origin = spine ? spine->transform().position() : transform().position() + Vector3(0, 1.4f, 0);
        TraceShot(origin, input->GetBulletDirection(origin), weapon->bulletOrigin());
        input->hitData = hitData;
    }
    // Runs on frames without fire too, so the weapon also learns that the trigger is released.
    weapon->Update(input->primaryFire, &hitData);
}

bool Enemy::Damage(ProjectileData& aProjectileData, HitData& aHitData) {
    // A corpse takes no more hits: a second pellet of the same shot must not kill it again.
    if (characterData.playerDead) return false;
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    // A fraction, not 0 to 100: 25 of 100 health gives 0.25. It drops below 0 when the last hit
    // takes more than was left.
    characterData.healthAsPercentage = characterData.health / characterData.maxHealth;
    if (characterData.health <= 0.0f) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    Animator* a = animator.get();
    if (a && a->isActiveAndEnabled()) {
        // Clears all four flags first, so the reaction of an earlier hit does not stay set beside
        // the new one. God mode still gets here, as it only spares the health.
        for (int i = 1; i <= 4; ++i) a->SetBool("Hit" + std::to_string(i), false);
        a->SetBool("Hit" + std::to_string(random().Range(1, 5)), true);
    }
    return false;
}

void Enemy::Kill(ProjectileData& aProjectileData, HitData& aHitData) {
    if (weapon) weapon->SetWeaponActive(false);
    CharacterDeath::Kill(*this, aProjectileData, aHitData, true, kRemoveAfter);
}

}  // namespace rv
