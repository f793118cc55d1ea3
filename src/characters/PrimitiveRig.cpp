/*
 * Poses a primitive-built body from its animator's state. Start looks the bones up by name and
 * keeps their rest rotations; LateUpdate then sets limbs as rest plus an offset, so errors do not
 * add up over frames. A death state takes over the whole pose and returns early; otherwise legs,
 * arms and spine are set in turn. Ravozi::LateUpdate bends the same spine bone further for aiming.
 */
#include "characters/PrimitiveRig.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace rv {

RV_COMPONENT_KIND(PrimitiveRig);

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void PrimitiveRig::DescribeFields(FieldTable& f) {
    f.Add("swingDegrees", &PrimitiveRig::swingDegrees).Add("stepsPerSecond", &PrimitiveRig::stepsPerSecond);
}

// A bone that is not found leaves node null, and Pose then skips that limb.
PrimitiveRig::Limb PrimitiveRig::Find(const std::string& name) {
    Limb limb;
    limb.node = transform().FindDeep(name);
    if (limb.node) limb.rest = limb.node->localRotation();
    return limb;
}

void PrimitiveRig::Start() {
    skeleton_ = Find("Bip001");
    spine_ = Find("Bip001 Spine");
    leftThigh_ = Find("Bip001 L Thigh");
    rightThigh_ = Find("Bip001 R Thigh");
    leftCalf_ = Find("Bip001 L Calf");
    rightCalf_ = Find("Bip001 R Calf");
    leftArm_ = Find("Bip001 L UpperArm");
    rightArm_ = Find("Bip001 R UpperArm");
    rightForearm_ = Find("Bip001 R Forearm");
    if (skeleton_.node) skeletonRest_ = skeleton_.node->localPosition();
    // Only the root bone is required; a body lacking other bones still moves with those it has.
    found_ = skeleton_.node != nullptr;
}

void PrimitiveRig::Pose(const Limb& limb, const Quaternion& offset) {
    if (limb.node) limb.node->SetLocalRotation(limb.rest * offset);
}

// Gives 0 to 1, with 6 units per second as the full walk: a level speed of 3 gives 0.5. Below
// about 0.06 the animator's axes are used instead, so 0.6 and 0.8 give 1.
float PrimitiveRig::WalkAmount(const Animator& animator) const {
    if (auto* capsule = gameObject()->GetComponent<CharacterController>()) {
        Vector3 v = capsule->velocity();
        v.y = 0.0f;
        float s = v.magnitude() / 6.0f;
        if (s > 0.01f) return s > 1.0f ? 1.0f : s;
    }
    float h = animator.GetFloat("Horizontal"), v = animator.GetFloat("Vertical");
    float s = std::sqrt(h * h + v * v);
    return s > 1.0f ? 1.0f : s;
}

void PrimitiveRig::LateUpdate() {
    Animator* animator = gameObject()->GetComponent<Animator>();
    // Without an animator (a ragdoll) the body is left to physics.
    if (!found_ || !animator || !animator->enabled() || !animator->hasController()) return;
    AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    float dt = time().deltaTime();

    if (StartsWith(state.name, "Death") || StartsWith(state.name, "HammerDeath")) {
        // At a normalised time of 0.25, k is 0.5: the body tilts 44 degrees, sinks to 60% of its
        // rest height and shifts by a quarter of that height. Legs and spine keep their last pose
        // because of the early return.
        float k = FallAmount(state.normalizedTime);
        skeleton_.node->SetLocalRotation(skeleton_.rest * Quaternion::Euler(-88.0f * k, 0.0f, 0.0f));
        skeleton_.node->SetLocalPosition({skeletonRest_.x, skeletonRest_.y * (1.0f - 0.8f * k), skeletonRest_.z - 0.5f * skeletonRest_.y * k});
        Pose(leftArm_, Quaternion::Euler(0.0f, 0.0f, -60.0f * k));
        Pose(rightArm_, Quaternion::Euler(0.0f, 0.0f, 60.0f * k));
        return;
    }
    // Undoes the tilt and sinking of a death state once the animator has left it.
    skeleton_.node->SetLocalRotation(skeleton_.rest);
    skeleton_.node->SetLocalPosition(skeletonRest_);

    float walk = WalkAmount(*animator);
    // At the default 1.6 the phase runs 0.8 cycles per second at rest and 2.4 at full walk. At
    // rest the swing is still zero, as it is scaled by walk.
    phase_ += dt * stepsPerSecond * 6.2831853f * (0.5f + walk);
    float swing = std::sin(phase_) * swingDegrees * walk;
    bool airborne = animator->GetBool("Jump");
    if (airborne) {
        Pose(leftThigh_, Quaternion::Euler(-45.0f, 0.0f, 0.0f));
        Pose(rightThigh_, Quaternion::Euler(-20.0f, 0.0f, 0.0f));
        Pose(leftCalf_, Quaternion::Euler(60.0f, 0.0f, 0.0f));
        Pose(rightCalf_, Quaternion::Euler(40.0f, 0.0f, 0.0f));
    } else {
        Pose(leftThigh_, Quaternion::Euler(swing, 0.0f, 0.0f));
        Pose(rightThigh_, Quaternion::Euler(-swing, 0.0f, 0.0f));
        // The absolute value bends both knees the same way whichever leg is in front: a swing of
        // 32 or -32 gives 25.6.
        Pose(leftCalf_, Quaternion::Euler(std::fabs(swing) * 0.8f, 0.0f, 0.0f));
        Pose(rightCalf_, Quaternion::Euler(std::fabs(swing) * 0.8f, 0.0f, 0.0f));
    }
    Pose(leftArm_, Quaternion::Euler(-swing * 0.6f, 0.0f, -8.0f));

    // The gun arm points ahead while firing or aiming, with a kick on each shot.
    bool firing = animator->GetBool("Fire1");
    // The kick follows the clock, not single shots: while Fire1 is set it peaks at 6 degrees about
    // 13 times a second.
    float kick = firing ? 6.0f * std::fabs(std::sin(time().time() * 40.0)) : 0.0f;
    Pose(rightArm_, Quaternion::Euler(-80.0f - kick, 0.0f, 0.0f));
    Pose(rightForearm_, Quaternion::Euler(-5.0f + kick, 0.0f, 0.0f));

    float jolt = 0.0f;
    // Starts at 18 degrees and fades: 13.5 at a quarter of the state. The remainder makes a
    // looping state jolt again on each pass.
    if (StartsWith(state.name, "Hit")) jolt = 18.0f * (1.0f - std::fmod(state.normalizedTime, 1.0f));
    Pose(spine_, Quaternion::Euler(-jolt, 0.0f, 0.0f));
}

}  // namespace rv
