/*
 * Turns a killed enemy or boss into a corpse and passes the death on. Kill first strips the parts
 * that steer and move the character, then lets the shot's strength times its life choose between a
 * numbered death state and a physics body pushed along the shot. Spawners, pick-ups and the
 * mission are reached through CharacterLinks, and an unset link is reported instead of called. The
 * character's own data is read up to the mission call, so its component is given up last.
 */
#include "characters/CharacterDeath.h"

#include "characters/Character.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterInputController.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterSpawners.h"
#include "characters/CharacterPickUps.h"
#include "characters/CharacterMission.h"
#include "characters/CharacterMotor.h"
#include "characters/EnemyRagdoll.h"
#include "combat/ImpactManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace rv {

void CharacterDeath::Kill(Character& c, const ProjectileData& aProjectileData, const HitData& aHitData, bool anEnemyStyle,
                          float aRemoveAfter) {
    SceneObject& object = *c.gameObject();
    World& w = object.world();
    c.characterData.playerDead = true;
    // The motor goes before the capsule it drives, and all three go at once, so nothing steers the
    // corpse later in this frame.
    if (CharacterMotor* m = c.characterMotor.get()) w.DestroyImmediate(m);
    if (CharacterController* cc = c.characterController.get()) w.DestroyImmediate(cc);
    if (CharacterInputController* in = c.controller.get()) w.DestroyImmediate(in);
    object.AddComponent<CharacterAnimationEventCatcher>();

    Animator* animator = c.animator.get();
    if (!IsStrongHit(aProjectileData)) {
        int r = c.random().Range(1, 5);
        if (animator) {
            if (anEnemyStyle) animator->SetBool("Death" + std::to_string(r), true);
            animator->Play("Death" + std::to_string(r));
        }
    } else {
        // An animator left in place would go on posing the bones against the physics.
        if (animator) w.DestroyImmediate(animator);
        // Face where the shot struck, at the body's own height (a hit record always has a point).
        Vector3 p = object.transform().position();
        Vector3 look(aHitData.position.x, p.y, aHitData.position.z);
        // Only the heading changes: a body at (3, 0, 1) struck at (3, 1.4, 5) looks at (3, 0, 5).
        // A hit straight above or below gives no heading and is skipped.
        if ((look - p).sqrMagnitude() > 1e-6f) object.transform().LookAt(look);
        Transform* root = object.transform().childCount() > 1 ? object.transform().GetChild(1) : &object.transform();
        SceneObject& skeleton = *root->gameObject();
        if (auto* ragdoll = object.GetComponent<EnemyRagdoll>()) ragdoll->SetRagdoll(true);
        // The body must rest on the ground, not fall through it: give it a solid box when it has none.
        bool solid = false;
        // Triggers do not hold a body up, so they do not count as solid.
        for (Collider* col : skeleton.GetComponents<Collider>())
            if (!col->isTrigger) solid = true;
        if (!solid) {
            auto* box = skeleton.AddComponent<BoxCollider>();
            box->size = {0.5f, 1.6f, 0.4f};
        }
        auto* body = skeleton.GetComponent<Rigidbody>();
        if (!body) body = skeleton.AddComponent<Rigidbody>();
        // A kinematic body ignores forces, so this must precede the impact.
        body->isKinematic = false;
        body->drag = 0.9f;
        body->angularDrag = 0.6f;
        ImpactManager::ImpactForce(*body, aProjectileData.direction, aProjectileData.strength);
    }

    Vector3 at = object.transform().position();
    if (!c.characterData.spawners.empty()) {
        if (CharacterSpawners* s = CharacterLinks::spawners) s->StartSpawners(c.characterData.spawners, at);
        else CharacterLinks::ReportMissing("startSpawners");
    }
    if (!c.characterData.pickUps.empty()) {
        if (CharacterPickUps* p = CharacterLinks::pickUps) p->DropPickUps(c.characterData.pickUps, at);
        else CharacterLinks::ReportMissing("dropPickUps");
    }
    w.Destroy(&object, aRemoveAfter);
    if (CharacterMission* m = CharacterLinks::mission) m->ProcessTarget(c.type, c.characterData.score);
    else CharacterLinks::ReportMissing("processTarget");
    w.Destroy(&c);
}

}  // namespace rv
