/*
 * Bends the spine bone so that the muzzle points at the target, working on top of the pose the
 * animation left. LateUpdate solves for a goal rotation, limits it per axis and moves only part of
 * the way there. lastRotation_ carries the eased result from one frame to the next, and also
 * serves to ease back when aiming stops.
 */
#include "soldiers/RotateToAimGunScript.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/ControllerScript.h"

namespace rv {

RV_COMPONENT_KIND(RotateToAimGunScript);

void RotateToAimGunScript::DescribeFields(FieldTable& f) {
    f.Add("spineBone", &RotateToAimGunScript::spineBone)
        .Add("bulletSpawnTransform", &RotateToAimGunScript::bulletSpawnTransform)
        .Add("maximumRotationAngles", &RotateToAimGunScript::maximumRotationAngles)
        .Add("rotationSpeed", &RotateToAimGunScript::rotationSpeed)
        .Add("minDistToAim", &RotateToAimGunScript::minDistToAim)
        .Add("useHighQualityAiming", &RotateToAimGunScript::useHighQualityAiming)
        .Add("maxIterations", &RotateToAimGunScript::maxIterations)
        .Add("minAngle", &RotateToAimGunScript::minAngle);
}

void RotateToAimGunScript::Start() {
    // Low-cost mode replaces whatever minimum distance was configured.
    if (ControllerScript* r = ControllerScript::Current(); r && r->lowCost()) minDistToAim = 10.0f;
}

float RotateToAimGunScript::Wrap180(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -190 becomes 170 and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

Vector3 RotateToAimGunScript::LimitAngles(const Vector3& localEuler, const Vector3& limits) {
    // Wrapping has to come first: a small tilt of -10 may be read as 350 and would otherwise count
    // as beyond a limit of 90.
    Vector3 e{Wrap180(localEuler.x), Wrap180(localEuler.y), Wrap180(localEuler.z)};
    if (std::fabs(e.x) > limits.x) e.x = 0.0f;
    if (std::fabs(e.y) > limits.y) e.y = 0.0f;
    if (std::fabs(e.z) > limits.z) e.z = 0.0f;
    return e;
}

void RotateToAimGunScript::Activate() {
    if (SceneObject* spine = spineBone.get()) {
        // Starts the easing from the spine's present pose rather than from an older stored one.
        lastRotation_ = spine->transform().rotation();
        haveLast_ = true;
    }
    isEnabled = true;
}

void RotateToAimGunScript::LateUpdate() {
    SceneObject* spine = spineBone.get();
    if (!spine) return;
    Transform& t = spine->transform();
    const float dt = time().deltaTime();
    // Must be read before the spine is written below, or the animated pose is lost for this frame.
    const Quaternion animated = t.rotation();
    if (!haveLast_) {
        lastRotation_ = animated;
        haveLast_ = true;
    }
    SceneObject* target = targetTransform.get();
    const bool aimNow = enabled() && isEnabled && target && !stopForCover &&
                        (target->transform().position() - t.position()).magnitude() >= minDistToAim;
    if (!aimNow) {
        // Blends back to the animation from the last pose written here, at twice the aiming speed.
        t.SetRotation(Quaternion::Slerp(lastRotation_, animated, 2.0f * rotationSpeed * dt));
        lastRotation_ = t.rotation();
        return;
    }
    SceneObject* muzzle = bulletSpawnTransform.get();
    const int passes = useHighQualityAiming ? (maxIterations > 0 ? maxIterations : 1) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Read again on every pass, because turning the spine can move the muzzle.
        const Vector3 from = muzzle ? muzzle->transform().position() : t.position();
        const Vector3 forward = muzzle ? muzzle->transform().forward() : t.forward();
        const Vector3 wanted = target->transform().position() - from;
        // Each refining pass turns the spine by what is left of the muzzle's error.
        if (pass > 0 && Vector3::Angle(forward, wanted) < minAngle) break;
        // The correction is a world-space turn, so it multiplies the current rotation from the
        // left.
        t.SetRotation(Quaternion::FromToRotation(forward, wanted) * t.rotation());
        t.SetLocalEulerAngles(LimitAngles(t.localEulerAngles(), maximumRotationAngles));
    }
    // The solved pose is only the goal. At speed 5 and a frame of 0.02 seconds the spine covers a
    // tenth of the remaining turn.
    t.SetRotation(Quaternion::Slerp(lastRotation_, t.rotation(), rotationSpeed * dt));
    lastRotation_ = t.rotation();
}

}  // namespace rv
