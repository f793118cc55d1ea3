/*
 * Gathers the soldier's components for the behaviours built on it, offers them a line test, and
 * ends a behaviour in a fixed order. Initiate fills the references that the accessors in the
 * header return, so it must run before a behaviour uses them; a missing component leaves its
 * accessor null.
 */
#include "soldiers/CustomAIBehaviour.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/CoverFinderScript.h"
#include "soldiers/GunScript.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/RotateToAimGunScript.h"
#include "soldiers/SoundScript.h"

namespace rv {

void CustomAIBehaviour::DescribeFields(FieldTable& f) {
    f.AddEnum("behaveLevel", &CustomAIBehaviour::behaveLevel, {"None", "Idle", "Combat"});
}

void CustomAIBehaviour::Initiate() {
    SceneObject* o = gameObject();
    baseScript_ = Ref<BaseScript>(o->GetComponent<BaseScript>());
    gunScript_ = Ref<GunScript>(o->GetComponent<GunScript>());
    soundScript_ = Ref<SoundScript>(o->GetComponent<SoundScript>());
    rotateToAimGunScript_ = Ref<RotateToAimGunScript>(o->GetComponent<RotateToAimGunScript>());
    animationScript_ = Ref<AnimationScript>(o->GetComponent<AnimationScript>());
    coverFinderScript_ = Ref<CoverFinderScript>(o->GetComponent<CoverFinderScript>());
    navI_ = Ref<NavmeshInterface>(o->GetComponent<NavmeshInterface>());
    if (BaseScript* b = baseScript_.get()) layerMask_ = b->layerMask();
    // Starting at its own position gives the soldier no reason to move before a cycle has chosen a
    // goal.
    targetVector = o->transform().position();
    initiated_ = true;
}

void CustomAIBehaviour::KillBehaviour() {
    if (killed_) return;
    // Set before the calls below, so that a KillBehaviour made from within them returns at once.
    killed_ = true;
    // Runs while the brain still knows the behaviour, so that Cover, for one, can release its spot
    // through it.
    OnEndBehaviour();
    if (BaseScript* b = baseScript_.get()) b->BehaviourEnded(*this);
    world().Destroy(this);
}

bool CustomAIBehaviour::ClearLine(const Vector3& from, const Vector3& to) const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    // Without a physics world nothing can block, so the line counts as clear.
    return !physics || !physics->Linecast(from, to, layerMask_);
}

Vector3 CustomAIBehaviour::MyPosition() const { return gameObject()->transform().position(); }

}  // namespace rv
