#pragma once
// A battle soldier's gun: volleys of bursts at its target while it is aware and the battle runs,
// line-of-sight and friendly-fire checks per burst, a magazine with reloads, the sound of firing
// that alerts the other side, and the decision to throw a grenade instead.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class BaseScript;

class GunScript : public Component {
public:
    std::string bulletObject;  // template path
    Ref<SceneObject> bulletSpawn;
    std::string bulletSound;
    float bulletSoundVolume = 1.0f;
    std::string muzzleFlash;
    float flashDestroyTime = 0.3f;
    bool canCurrentlyFire = true;
    int pelletsPerShot = 1;
    std::string secondaryFireObject;  // grenade template path
    Ref<SceneObject> grenadeSpawn;
    float oddsToSecondaryFire = 0.1f;
    float minDistForSecondaryFire = 10.0f;
    float maxDistForSecondaryFire = 50.0f;
    float minTimeBetweenSecondaryFire = 4.0f;
    bool canDropGrenda = false;
    bool needsLOSForSecondaryFire = false;
    bool canThrowGrenade = true;
    bool canFireGrenadeAgain = false;
    Vector3 lastPosTargetSeen;
    bool locatedNewGrenadeTargetYet = false;
    float minPauseTime = 1.0f;
    float randomPauseTimeAdd = 2.0f;
    int minRoundsPerVolley = 1;
    int maxRoundsPerVolley = 10;
    int shotsPerBurst = 1;
    int minBurstsPerVolley = 1;
    int maxBurstsPerVolley = 10;
    int currentRoundsPerVolley = 0;
    float rateOfFire = 2.0f;
    float burstFireRate = 12.0f;
    int bulletsUntilReload = 60;
    int currentBulletsUntilReload = 60;
    float reloadTime = 2.0f;
    std::string reloadSound;
    float reloadSoundVolume = 1.0f;
    bool isReloading = false;
    float inaccuracy = 1.0f;
    float maxFiringAngle = 10.0f;        // halved in Awake
    float maxSecondaryFireAngle = 40.0f;  // halved in Awake
    Ref<SceneObject> targetTransform;
    Ref<SceneObject> LOSTargetTransform;
    int LOSLayermask = 0;
    bool aware = false;
    bool isFiring = false;
    bool isWaiting = false;
    float distInFrontOfTargetAllowedForCover = 3.0f;
    float coverTransitionTime = 0.45f;
    float rayDist = 0.0f;
    float soundRadius = 7.0f;
    float minimumDistToFireGun = 0.0f;     // squared in Awake
    float maximumDistToFireGun = 9999.0f;  // squared in Awake
    float timer = 30.0f;
    bool checkForFriendlyFire = false;
    std::string friendlyTag;
    int targetId = 0;  // the soldier's own id, stamped on every bullet
    int killType = 0;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    void AssignTarget(SceneObject* aTarget, SceneObject* aimPoint);
    void ChangeTargets(SceneObject* aTarget, SceneObject* aimPoint) { AssignTarget(aTarget, aimPoint); }
    void SetAware(bool on) { aware = on; }
    void SetCanCurrentlyFire(bool on) { canCurrentlyFire = on; }
    void EndEngage();
    bool IsFiring() const { return isFiring; }
    bool IsReloading() const { return isReloading; }
    void FireOneShot();
    void FireOneGrenade();
    // Stops firing for good (death).
    void StopGun();

    // One frame of the firing cycle; the world calls it through Update.
    void Step(float dt);
    int shotsFired() const { return shotsFired_; }
    // Seconds left of the current wait (cover step, between shots or bursts, reload, pause).
    float waitLeft() const { return wait_; }

private:
    enum class Phase { Idle, CoverWait, Burst, BetweenBursts, Reloading, Pausing };
    BaseScript* brain() const;
    Vector3 Muzzle() const;
    Vector3 MuzzleForward() const;
    Vector3 AimPoint() const;
    void BeginCycle();
    void BeginVolley();
    void NextBurst();
    void RunBurst(float dt);
    // After a burst, fired or skipped: the next one after its wait, or the volley's end.
    void EndBurst();
    void EndVolley();
    void GrenadeDecision();

    Phase phase_ = Phase::Idle;
    float wait_ = 0.0f;
    int shotsLeftInBurst_ = 0;
    float secondaryCooldown_ = 0.0f;
    int shotsFired_ = 0;
    bool stopped_ = false;
};

}  // namespace rv
