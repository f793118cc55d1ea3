/*
 * Supplies the steps of working a gun: finding its nodes, preparing flashes and loops, aiming,
 * timing and firing. Nothing is remembered between calls, so timers and stored yaws belong to the
 * caller and come in by reference, while the camera, audio and projectiles are reached through
 * shared managers. An AI gunner's aim goes from turret to barrel, as the barrel's goal is built on
 * the heading the turret has just taken. A player's aim starts from the camera, whose ray yields
 * the point and the object hit.
 */
#include "vehicles/VehicleGuns.h"

#include <algorithm>
#include <vector>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "combat/ProjectileManager.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/HitData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {

SceneObject* VehicleGuns::Part(SceneObject& aRoot, const std::string& aPath) {
    Transform* at = aRoot.transform().Find(aPath);
    if (!at) {
        Log::Warning("VehicleGuns", Str(aRoot.name(), " has no part ", aPath));
        return nullptr;
    }
    return at->gameObject();
}

SceneObject* VehicleGuns::LoadFlash(SceneObject* aNode, const std::string& anEffect) {
    if (!aNode) return nullptr;
    // Without its effect the gun still fires from the node, only without a flash.
    SceneObject* flash = anEffect.empty() ? nullptr : Loader::LoadTemplate(aNode->world(), Str("Effects/", anEffect, "_Prefab"), aNode);
    if (!flash) return aNode;
    flash->transform().SetLocalPosition(Vector3::zero());
    flash->transform().SetLocalRotation(Quaternion::identity());
    // The systems are silenced at load, inactive children included, so that the flash shows only
    // when Flash starts it.
    for (ParticleSystem* p : flash->GetComponentsInChildren<ParticleSystem>(true)) {
        p->playOnAwake = false;
        p->Stop(true);
    }
    return flash;
}

AudioSource* VehicleGuns::LoopSound(const std::string& aName, SceneObject* anObject) {
    auto* audio = Scripts::audioManager.get();
    if (!audio || !anObject) return nullptr;
    // Playing the sound is what yields the source; it is stopped at once and waits for SwitchLoop.
    AudioSource* source = audio->PlaySFX3D(aName, anObject, kLoopSet);
    if (source) source->Stop();
    return source;
}

void VehicleGuns::SwitchLoop(AudioSource* aSource, bool anOn) {
    if (!aSource || aSource->isPlaying() == anOn) return;
    if (anOn) aSource->Play();
    else aSource->Stop();
}

void VehicleGuns::Sound(const std::string& aName, SceneObject* anObject) {
    auto* audio = Scripts::audioManager.get();
    if (audio && anObject && !aName.empty()) audio->PlaySFX3D(aName, anObject, kShotSet);
}

void VehicleGuns::Flash(SceneObject* aFlash, int aCount) {
    if (!aFlash) return;
    for (ParticleSystem* p : aFlash->GetComponentsInChildren<ParticleSystem>(true)) {
        if (aCount > 0) p->Emit(aCount);
        else p->Play();
    }
}

void VehicleGuns::Shoot(const std::string& aProjectile, const Vector3& aFrom, const Vector3& aDirection, SceneObject* aTarget,
                        SceneObject* aSender) {
    if (aProjectile.empty()) return;
    ProjectileManager::AddProjectile(aProjectile, aFrom, aDirection, HitData(), aTarget, aSender, false);
}

void VehicleGuns::Shake(float anIntensity) {
    if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = anIntensity;
}

Quaternion VehicleGuns::YawToward(const Vector3& aFrom, const Vector3& aPoint, const Quaternion& aFallback) {
    Vector3 to(aPoint.x - aFrom.x, 0.0f, aPoint.z - aFrom.z);
    // A point straight above or below leaves no horizontal direction to normalize, so the caller's
    // fallback is returned instead.
    if (to.sqrMagnitude() < 1e-8f) return aFallback;
    return Quaternion::LookRotation(to.normalized());
}

Quaternion VehicleGuns::BarrelGoal(const Vector3& aBarrel, const Vector3& aPoint, const Vector3& aHeading) {
    Vector3 e = aPoint - aBarrel;
    e = e.sqrMagnitude() > 1e-8f ? e.normalized() : aHeading;
    // Only the rise comes from the point; x and z come from the heading, so the barrel does not
    // swing sideways off the turret. For a level heading of length 1 and a point straight
    // overhead, e.y is 1, the rise becomes 0.7 and the barrel stands about 35 degrees up.
    const float rise = std::clamp(e.y, -0.3f, 0.7f);
    Vector3 goal(aHeading.x, rise, aHeading.z);
    if (goal.sqrMagnitude() < 1e-8f) goal = Vector3::forward();
    return Quaternion::LookRotation(goal.normalized());
}

Vector3 VehicleGuns::LimitBarrelPitch(const Vector3& anEulerAngles) {
    Vector3 e = anEulerAngles;
    // Pitch angles here run from 0 to 360 with upward ones just below 360: 330 (30 degrees up)
    // becomes 340, while 10 (downward) stays as it is.
    if (e.x > 200.0f && e.x < kHighestBarrelPitch) e.x = kHighestBarrelPitch;
    return e;
}

float VehicleGuns::AimTurret(Transform& aTurret, Transform* aBarrel, const Vector3& aTarget, const Vector3& aBarrelTarget, float aStep) {
    const Quaternion desired = YawToward(aTurret.position(), aTarget, aTurret.rotation());
    // The step is a share of the angle left, not a number of degrees: 40 degrees off with a step
    // of 0.25 turns by 10, and the function then returns 30.
    aTurret.SetRotation(Quaternion::Slerp(aTurret.rotation(), desired, aStep));
    if (aBarrel) {
        const Quaternion goal = BarrelGoal(aBarrel->position(), aBarrelTarget, aTurret.forward());
        aBarrel->SetRotation(Quaternion::Slerp(aBarrel->rotation(), goal, aStep));
    }
    return Quaternion::Angle(desired, aTurret.rotation());
}

float VehicleGuns::TurnToRest(Transform& aTurret, const Quaternion& aRest, float aStep) {
    const Quaternion before = aTurret.rotation();
    aTurret.SetRotation(Quaternion::Slerp(before, aRest, aStep));
    // Unlike AimTurret, this reports the turn just made, so the value shrinks toward 0 as the
    // turret nears its rest.
    return Quaternion::Angle(before, aTurret.rotation());
}

bool VehicleGuns::TriggerTimer(bool aHeld, float& aCurrent, float aRof, float aDeltaTime) {
    if (!aHeld) {
        aCurrent = 0.0f;
        return false;
    }
    aCurrent -= aDeltaTime;
    if (aCurrent >= 0.0f) return false;
    // With aRof 0.1 and frames of 0.04 s, the first held frame goes to -0.04 and fires; then come
    // 0.06, 0.02 and -0.02, which fires again. The wait restarts in full, so these shots are 0.12
    // s apart.
    aCurrent = aRof;
    return true;
}

void VehicleGuns::TurnByStick(Transform& aTurned, float aX, bool aContinuous, float& aStoredYaw, float aMaxAngle, float aLerpFactor) {
    if (aContinuous) {
        if (aX != 0.0f) aTurned.Rotate(Vector3::up(), aX * GameData::mouseSensitivity * 10.0f, Space::World);
        return;
    }
    const Vector3 e = aTurned.eulerAngles();
    if (aX == 0.0f) {
        aStoredYaw = e.y;
        return;
    }
    // The stored yaw is renewed only while the stick is at 0, so it stays fixed during a drag.
    // With 90 stored, aMaxAngle 60 and aX 0.5, the goal is 120, and LerpAngle approaches it the
    // short way round, even across 360.
    aTurned.SetEulerAngles(Vector3(e.x, Mathf::LerpAngle(e.y, aStoredYaw + aX * aMaxAngle, aLerpFactor), e.z));
}

bool VehicleGuns::CameraAim(SceneObject& anOwn, float aStartAhead, Vector3& aPoint, SceneObject*& aHitObject, HitData* aHit) {
    aHitObject = nullptr;
    if (aHit) *aHit = HitData();
    SceneObject* camera = CameraManager::activeCamera.get();
    if (!camera) {
        // Without a camera the aim falls back to the vehicle's own position and forward direction.
        aPoint = anOwn.transform().position() + anOwn.transform().forward() * kAimLength;
        return false;
    }
    const Vector3 direction = camera->transform().forward();
    const Vector3 origin = camera->transform().position() + direction * aStartAhead;
    aPoint = origin + direction * kAimLength;
    PhysicsWorld* physics = ProjectileManager::physics();
    if (!physics) return false;
    const RaycastHit* nearest = nullptr;
    std::vector<RaycastHit> hits = physics->RaycastAll(origin, direction, kAimLength, ProjectileManager::projectileLayerMask);
    for (const RaycastHit& hit : hits) {
        SceneObject* object = hit.gameObject();
        // The vehicle's own object and those below it are passed over, or the ray could end on the
        // vehicle that is aiming. That is why every hit is collected and the nearest remaining one
        // is picked by distance.
        if (!object || &object->transform() == &anOwn.transform() || object->transform().IsChildOf(anOwn.transform())) continue;
        // This points into the hits vector, which must stay unchanged until the result has been
        // copied out below.
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (!nearest) return false;
    aPoint = nearest->point;
    aHitObject = nearest->gameObject();
    if (aHit) *aHit = ProjectileManager::RayCastHitToHitData(*nearest);
    return true;
}

}  // namespace rv
