/*
 * Flies a rocket frame by frame: it casts ahead, then steers or spins, moves, and ages. A hit or a
 * passed aim point goes through Burst, which adds explosion and area damage before Destroy; a
 * spent lifetime goes to Destroy directly. The virtual hooks let derived kinds change trail,
 * steering and burst without touching this order.
 */
#include "combat/Rocket.h"

#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Rocket);

bool Rocket::WantsToSteer() const { return static_cast<bool>(projectileData.target); }

void Rocket::InitializeSpecific() {
    minDistance = 500.0f;
    homeTo = WantsToSteer();
    if (homeTo) {
        Random& r = random();
        transform().Rotate(Vector3::right(), static_cast<float>(r.Range(-15, -5)), Space::Self);
        transform().Rotate(Vector3::forward(), static_cast<float>(r.Range(-7, 7)), Space::Self);
        // The model flies along its local up axis, so the direction is read again after the tilt;
        // otherwise it would fly its old line while pointing elsewhere.
        projectileData.direction = transform().up();
    }
    trail = ProjectileTrail::Attach(*gameObject(), TrailPath());
}

void Rocket::FrameStep(float dt) {
    ProjectileData& d = projectileData;
    if (firstFrame_) ProjectileTrail::SetEmission(trail.get(), true);
    if (CastAhead(d.speed * dt + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        Burst();
        return;
    }
    // False means the rocket has burst and been released, so nothing may move it afterwards.
    if (homeTo && !TrackAimPoint()) return;
    if (homeTo) {
        Steer(dt);
    } else {
        transform().Rotate(Vector3::up(), kSpinDegreesPerSecond * dt, Space::Self);
    }
    transform().SetPosition(transform().position() + d.direction * (d.speed * dt));
    // At the end of its life a rocket simply goes: no burst.
    if (AgeLife(dt)) Destroy();
}

// minDistance holds the closest approach so far. With distances 12, 9, 9, 10 the rocket flies on
// through the equal step and bursts at 10.
bool Rocket::TrackAimPoint() {
    float distance = Vector3::Distance(transform().position(), projectileData.endPosition);
    if (distance < minDistance) {
        minDistance = distance;
        return true;
    }
    if (distance > minDistance) {
        // It passed its aim point.
        Burst();
        return false;
    }
    return true;
}

void Rocket::Steer(float dt) {
    Vector3 toAim = projectileData.endPosition - transform().position();
    if (toAim.sqrMagnitude() > 1e-12f) {
        // LookRotation aims the forward axis; the extra 90 degrees about x brings the up axis onto
        // the aim line instead.
        Quaternion wanted = Quaternion::LookRotation(toAim) * Quaternion::Euler(90.0f, 0.0f, 0.0f);
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), wanted, kSteerRate * dt));
    }
    projectileData.direction = transform().up();
}

void Rocket::Burst() {
    Vector3 at = transform().position();
    ExplosionManager::AddExplosion(BurstExplosion(), at);
    AreaDamageManager::AddAreaDamage(BurstAreaDamage(), at, projectileData.sender.get());
    Destroy();
}

void Rocket::ReleaseTrail() { ProjectileTrail::Release(trail.get(), nullptr, 3.0f); }

// The guard keeps an object from being released twice. The trail is detached first so that it can
// outlive the rocket.
void Rocket::Destroy() {
    if (finished_) return;
    finished_ = true;
    ReleaseTrail();
    trail.reset();
    StopSound();
    ReleaseObject();
}

}  // namespace rv
