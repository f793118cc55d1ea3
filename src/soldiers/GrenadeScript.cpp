/*
 * Takes a grenade from the hand to its explosion. Awake keeps the body still; SetTarget launches
 * it or DropGrenade lets it fall, and both start the fuse that Update counts down to Explode.
 * SetTarget also starts the warning delay, after which the next collision calls WarnNearby once.
 */
#include "soldiers/GrenadeScript.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/ExplosionScript.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(GrenadeScript);

void GrenadeScript::DescribeFields(FieldTable& f) {
    f.Add("timeTilExplode", &GrenadeScript::timeTilExplode)
        .Add("explosion", &GrenadeScript::explosion)
        .Add("warningRadius", &GrenadeScript::warningRadius)
        .Add("timeUntilWarningCanBeGiven", &GrenadeScript::timeUntilWarningCanBeGiven)
        .Add("layerMask", &GrenadeScript::layerMask)
        .Add("runAwayBuffer", &GrenadeScript::runAwayBuffer);
}

Rigidbody* GrenadeScript::body() const { return gameObject()->GetComponent<Rigidbody>(); }

void GrenadeScript::Awake() {
    if (layerMask == 0) layerMask = static_cast<int>(ControllerScript::kSightMask);
    // It rides in the hand until thrown.
    if (Rigidbody* b = body()) {
        b->useGravity = false;
        b->isKinematic = true;
    }
}

float GrenadeScript::FlightTime(float d, float delta, float gravityY) {
    // Without gravity the formula below would divide by zero.
    if (std::fabs(gravityY) < 1e-6f) return kMinFlightTime;
    // At 45 degrees the rise without gravity equals d, so delta = d + g * t * t / 2, solved here
    // for t. A level throw over 20 m at -9.81 gives sqrt(20 / 4.905), about 2.02 s.
    const float t = std::sqrt(std::fabs((delta - d) / (-0.5f * gravityY)));
    return t < kMinFlightTime ? kMinFlightTime : t;
}

// d over the time is the horizontal speed, and 1.414, about the root of 2, turns it into speed
// along the 45-degree line: 20 / 2.02 * 1.414 is about 14 m/s.
float GrenadeScript::LaunchSpeed(float d, float delta, float gravityY) { return d / FlightTime(d, delta, gravityY) * 1.414f; }

void GrenadeScript::SetTarget(const Vector3& position) {
    target = position;
    Transform& t = transform();
    Vector3 flat = position - t.position();
    flat.y = 0.0f;
    // A target straight above or below gives no heading, so the current one stays.
    if (flat.sqrMagnitude() > 1e-8f) t.SetRotation(Quaternion::LookRotation(flat));
    hasTarget = true;
    const float d = flat.magnitude();
    const float delta = position.y - t.position().y;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    const float g = physics ? physics->gravity().y : -9.81f;
    // The tilt must follow SetRotation, which would otherwise overwrite it.
    t.Rotate(Vector3{-45.0f, 0.0f, 0.0f});
    if (Rigidbody* b = body()) {
        // Must come before AddForce, since a kinematic body does not respond to forces.
        b->isKinematic = false;
        b->useGravity = true;
        // An impulse is mass times speed, so the mass factor makes the launch speed the same for
        // light and heavy grenades.
        b->AddForce(t.forward() * (LaunchSpeed(d, delta, g) * b->mass), ForceMode::Impulse);
    }
    fuseRunning_ = true;
    fuse_ = timeTilExplode;
    warnTimer_ = timeUntilWarningCanBeGiven;
}

void GrenadeScript::DropGrenade() {
    transform().SetParent(nullptr, true);
    if (Rigidbody* b = body()) {
        b->isKinematic = false;
        b->useGravity = true;
    }
    fuseRunning_ = true;
    fuse_ = timeTilExplode;
}

void GrenadeScript::Update() {
    const float dt = time().deltaTime();
    // The timer rests below zero, so this block runs only during a countdown and sets the flag on
    // the frame it ends.
    if (warnTimer_ >= 0.0f) {
        warnTimer_ -= dt;
        if (warnTimer_ < 0.0f) canBeWarnedYet = true;
    }
    if (!fuseRunning_) return;
    fuse_ -= dt;
    if (fuse_ <= 0.0f) Explode();
}

void GrenadeScript::OnCollisionEnter(const Collision&) {
    // An impact during the delay is not remembered; the warning waits for a later collision.
    if (canBeWarnedYet && !warned) WarnNearby();
}

void GrenadeScript::WarnNearby() {
    warned = true;
    ControllerScript* r = ControllerScript::Current();
    if (!r) return;
    const Vector3 at = transform().position();
    const float r2 = warningRadius * warningRadius;
    // The distance to run is in metres: the warning radius and the buffer beyond it.
    const float runDistance = warningRadius + runAwayBuffer;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    const auto& list = r->targets();
    for (size_t i = 0; i < list.size(); ++i) {
        TargetScript* t = list[i].script.get();
        // Only soldiers have a brain to run with; the hero finds his own way.
        if (!t || !t->myAIBaseScript) continue;
        // Compares squares: a radius of 7 gives 49, and a soldier exactly on the edge is left out.
        if ((t->Position() - at).sqrMagnitude() >= r2) continue;
        // Soldiers behind something in layerMask are not warned; without a physics world the
        // radius alone decides.
        if (physics && physics->Linecast(at, t->AimPosition(), static_cast<uint32_t>(layerMask))) continue;
        t->WarnOfGrenade(*gameObject(), runDistance);
    }
}

void GrenadeScript::Explode() {
    if (exploded_) return;
    exploded_ = true;
    fuseRunning_ = false;
    if (explosion.empty()) {
        Log::Warning("GrenadeScript", "No explosion object assigned to grenade!");
    } else if (SceneObject* blast = Loader::LoadTemplate(world(), explosion)) {
        // Position and targetId must be set before the blast's Start, because Detonate reads both.
        blast->transform().SetPositionAndRotation(transform().position(), Quaternion::identity());
        if (ExplosionScript* e = blast->GetComponent<ExplosionScript>()) e->targetId = targetId;
    }
    // The grenade is removed even when no blast could be made.
    world().Destroy(gameObject());
}

}  // namespace rv
