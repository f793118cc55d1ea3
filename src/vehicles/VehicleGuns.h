#pragma once
// What every armed vehicle does with its guns: load the muzzle flashes, turn a turret and a
// barrel toward a point, fire a round (sound, projectile, flash), switch the looping motor and
// servo sounds, and shake the view of the hero who fires.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rv {

class AudioSource;
struct HitData;
class SceneObject;
class Transform;

class VehicleGuns {
public:
    VehicleGuns() = delete;

    // Shot sounds play in this sound set; motor and servo loops in the looping one.
    static constexpr const char* kShotSet = "FireGun";
    static constexpr const char* kLoopSet = "Aiming";
    // The barrel of a player's tank points at most this far up (pitch angles 340 .. 360).
    static constexpr float kHighestBarrelPitch = 340.0f;
    static constexpr float kAimLength = 1000.0f;

    // The node below `aRoot` at that slash-separated path; null (logged) when a part is missing.
    static SceneObject* Part(SceneObject& aRoot, const std::string& aPath);
    // "Effects/" + anEffect + "_Prefab" placed at the origin of `aNode`; the node itself when the
    // effect is missing (the gun fires from there without a flash); null without a node.
    static SceneObject* LoadFlash(SceneObject* aNode, const std::string& anEffect);
    // A looping sound on `anObject`, made and switched off; null without an audio manager.
    static AudioSource* LoopSound(const std::string& aName, SceneObject* anObject);
    // On or off without restarting a loop that is already playing.
    static void SwitchLoop(AudioSource* aSource, bool anOn);
    static void Sound(const std::string& aName, SceneObject* anObject);
    // Plays (or, with aCount > 0, emits that many particles from) every particle system below.
    static void Flash(SceneObject* aFlash, int aCount = 0);
    // A round of `aProjectile` from `aFrom` along `aDirection`, never friendly.
    static void Shoot(const std::string& aProjectile, const Vector3& aFrom, const Vector3& aDirection, SceneObject* aTarget,
                      SceneObject* aSender);
    // The view of the player's camera shakes that hard.
    static void Shake(float anIntensity);

    // The yaw-only rotation from `aFrom` toward `aPoint` (its height replaced by aFrom's).
    static Quaternion YawToward(const Vector3& aFrom, const Vector3& aPoint, const Quaternion& aFallback);
    // The barrel's goal: the heading of `aHeading` with the rise toward the point clamped to
    // -0.3 .. 0.7 (an AI gun never points straight up or down).
    static Quaternion BarrelGoal(const Vector3& aBarrel, const Vector3& aPoint, const Vector3& aHeading);
    // A player's barrel that looks above 20 degrees up is held at 20 (pitch between 200 and 340).
    static Vector3 LimitBarrelPitch(const Vector3& anEulerAngles);
    // One frame of an AI gunner's aim: the turret turns (yaw only) toward `aTarget`, then the
    // barrel (if any) rises toward `aBarrelTarget` along the turret's new heading, both by the
    // factor `aStep`. Returns the angle left between the turret and its goal, in degrees.
    static float AimTurret(Transform& aTurret, Transform* aBarrel, const Vector3& aTarget, const Vector3& aBarrelTarget, float aStep);
    // A player's gun timer: while the trigger is held it runs down and fires (true) once below 0,
    // starting again at `aRof`; released it stands at 0, so the first shot of a press leaves at once.
    static bool TriggerTimer(bool aHeld, float& aCurrent, float aRof, float aDeltaTime);
    // A player's turret turning by the "Mouse X" value `aX`: with a mouse it turns by
    // aX x sensitivity x 10 degrees; on a touch stick the stick sets an angle of up to
    // `aMaxAngle` from the yaw where the drag began (`aStoredYaw`).
    static void TurnByStick(Transform& aTurned, float aX, bool aContinuous, float& aStoredYaw, float aMaxAngle, float aLerpFactor);
    // The player's aim: a ray from the active camera (moved `aStartAhead` along its view) over
    // 1000 units against the projectile mask, skipping the parts of `anOwn`. False (and `aPoint`
    // 1000 units along the view) without a hit; `aHitObject` is the object hit or null.
    static bool CameraAim(SceneObject& anOwn, float aStartAhead, Vector3& aPoint, SceneObject*& aHitObject, HitData* aHit = nullptr);
    // An AI gunner's rest: the turret turns toward `aRest` by `aStep`; returns the degrees turned.
    static float TurnToRest(Transform& aTurret, const Quaternion& aRest, float aStep);
};

}  // namespace rv
