/*
 * Turns the soldier's state into animator parameters and body rotation. Calls from outside set
 * flags or parameters, and the melee and parkour ones also load a countdown that Update runs down.
 * The end of a melee is reported to the BaseScript through StopMelee, while the end of a parkour
 * move has to be polled with ParkourFinished.
 */
#include "soldiers/AnimationScript.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(AnimationScript);

void AnimationScript::DescribeFields(FieldTable& f) {
    f.Add("meleeLength", &AnimationScript::meleeLength)
        .Add("parkourLength", &AnimationScript::parkourLength)
        .Add("parkourSpeed", &AnimationScript::parkourSpeed)
        .Add("turnSpeed", &AnimationScript::turnSpeed);
}

void AnimationScript::Awake() {
    animator_ = Ref<Animator>(gameObject()->GetComponentInChildren<Animator>(true));
    brain_ = Ref<BaseScript>(gameObject()->GetComponent<BaseScript>());
}

void AnimationScript::SetBool(const char* name, bool value) {
    if (Animator* a = animator_.get()) a->SetBool(name, value);
}

void AnimationScript::Update() {
    const float dt = time().deltaTime();
    if (Animator* a = animator_.get()) {
        // The body's walk follows the agent's pace.
        const NavAgent* agent = gameObject()->GetComponent<NavAgent>();
        const float pace = agent && agent->enabled() ? agent->velocity().magnitude() : 0.0f;
        // The pace is reduced to three steps: 0 up to a speed of 0.1, then 0.6 walking or 1
        // sprinting. The threshold keeps a barely drifting body from walking on the spot.
        a->SetFloat("Vertical", pace > 0.1f ? (isSprinting ? 1.0f : 0.6f) : 0.0f);
    }
    FaceTarget(dt);
    if (isMeleeing) {
        meleeLeft_ -= dt;
        if (meleeLeft_ <= 0.0f) {
            isMeleeing = false;
            SetBool("Fire3", false);
            if (BaseScript* b = brain_.get()) b->StopMelee();
        }
    }
    if (inParkourMove_) {
        parkourLeft_ -= dt;
        if (parkourLeft_ <= 0.0f) {
            inParkourMove_ = false;
            currentlyRotating = rotatingBeforeParkour_;
            SetBool("Jump", false);
        }
    }
}

void AnimationScript::FaceTarget(float dt) {
    BaseScript* b = brain_.get();
    NavAgent* agent = gameObject()->GetComponent<NavAgent>();
    SceneObject* target = b ? b->targetTransform.get() : nullptr;
    // An engaged soldier turns to its target (the gun fires only while it does); otherwise it
    // faces where it walks.
    const bool face = b && !b->dead() && b->engaging && target && currentlyRotating && !isSprinting;
    // The agent gives up turning the body while it faces a target, otherwise both would write the
    // rotation.
    if (agent) agent->updateRotation = !face;
    if (!face) return;
    Vector3 to = target->transform().position() - transform().position();
    // Height is dropped so the body does not lean. A target straight above or below then leaves no
    // direction, and the turn is skipped.
    to.y = 0.0f;
    if (to.sqrMagnitude() < 1e-6f) return;
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), Quaternion::LookRotation(to), turnSpeed * dt));
}

void AnimationScript::StartSprinting() { isSprinting = true; }
void AnimationScript::StopSprinting() { isSprinting = false; }
void AnimationScript::StartEngage() { SetBool("EnemyWeapon", true); }

void AnimationScript::PlayMelee() {
    isMeleeing = true;
    meleeLeft_ = meleeLength;
    SetBool("Fire3", true);
}

void AnimationScript::PlayReload() {}
void AnimationScript::PlayDodge() {}

void AnimationScript::PlayStagger() {
    if (Animator* a = animator_.get()) a->SetBool("Hit1", true);
}

void AnimationScript::PlayGrenade() {}

void AnimationScript::PlayDeath() {
    if (Animator* a = animator_.get()) a->SetBool("Death1", true);
}

void AnimationScript::StartAdvancedCover(const Vector3&, int) { inAdvancedCover = true; }
void AnimationScript::EndAdvancedCover() { inAdvancedCover = false; }

void AnimationScript::PlayParkour(const std::string&, const Vector3& offset) {
    inParkourMove_ = true;
    // The move takes as long as the offset needs at parkourSpeed, but at least parkourLength: at 5
    // m/s, 6 m takes 1.2 s, while 2 m gives 0.4 s and is raised to 0.8 s.
    const float length = parkourSpeed > 0.0f ? offset.magnitude() / parkourSpeed : parkourLength;
    parkourLeft_ = length > parkourLength ? length : parkourLength;
    rotatingBeforeParkour_ = currentlyRotating;
    currentlyRotating = false;
    SetBool("Jump", true);
}

}  // namespace rv
