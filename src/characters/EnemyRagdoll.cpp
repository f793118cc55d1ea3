/*
 * Hands a body over between the animator and physics by flipping its rigidbodies, colliders and
 * animator together.
 */
#include "characters/EnemyRagdoll.h"

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(EnemyRagdoll);

void EnemyRagdoll::SetRagdoll(bool aState) {
    SceneObject& object = *gameObject();
    for (Rigidbody* b : object.GetComponentsInChildren<Rigidbody>(true)) b->isKinematic = !aState;
    for (Collider* c : object.GetComponentsInChildren<Collider>(true)) {
        // Capsules and the character controller keep their trigger setting in both states.
        if (dynamic_cast<CapsuleCollider*>(c) || dynamic_cast<CharacterController*>(c)) continue;
        c->isTrigger = !aState;
    }
    // A running animator would go on posing the limbs that physics now moves.
    if (auto* a = object.GetComponent<Animator>()) a->SetEnabled(!aState);
}

}  // namespace rv
