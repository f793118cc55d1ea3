#pragma once
// The battle soldier's brain: its speeds, its behaviours (idle, combat, an ordered tactical one and
// the short overrides: dodge, stagger, grenade throw and flight, parkour, investigating a sound),
// the brain cycle that hands the chosen destination to navigation, sprinting, melee, dodging,
// the floating health bar and death. It acts only while a battle is running.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace rv {

class AnimationScript;
class CoverFinderScript;
class CoverNodeScript;
class CustomAIBehaviour;
class GunScript;
class HealthScript;
class NavAgent;
class NavmeshInterface;
class RotateToAimGunScript;
class SoundScript;
class SpawnerScript;
class TargetScript;

class BaseScript : public Component {
public:
    enum class AIType { Berserker = 0, Tactical = 1, Custom = 2, Skirmish = 3 };
    enum class IdleBehaviour { None = 0, Search = 1, Patrol = 2, Wander = 3, MoveToTransform = 4, Custom = 5 };
    enum class AIBehaviour {
        GoToMoveTarget = 0, Cover = 1, Search = 2, Dodging = 3, Patrolling = 4, Wander = 5, UseDynamicObject = 6,
        InvestigateSound = 7, Custom = 8, MoveToTransform = 9, RunFromGrenade = 10, Skirmish = 11, Parkour = 12,
        Stagger = 13, ThrowGrenade = 14
    };
    static const char* AIBehaviourName(AIBehaviour kind);

    AIType myAIType = AIType::Tactical;
    IdleBehaviour myIdleBehaviour = IdleBehaviour::Wander;
    float cycleTime = 0.2f;
    float perfCycleTime = 2.0f;
    float sprintSpeed = 6.0f, runSpeed = 5.0f, alertSpeed = 4.0f, idleSpeed = 3.0f;
    bool engaging = false;
    Ref<SceneObject> targetTransform;
    Ref<SceneObject> losTargetTransform;
    float radiusToCallOffSearch = 5.0f;
    Vector3 lastHeardNoisePos;
    bool inCover = false;
    Ref<CoverNodeScript> currentCoverNodeScript;
    Vector3 currentCoverNodePos, currentCoverNodeFiringPos;
    float timeBetweenSafetyChecks = 1.0f;
    float maxTimeInCover = 10.0f, minTimeInCover = 5.0f;
    bool shouldFireFromCover = true;
    float minDistToTargetIfNotInCover = 5.0f;
    bool useAdvancedCover = false;
    float dodgingSpeed = 6.0f, dodgingTime = 0.5f, dodgingClearHeight = 1.0f;
    Vector3 dodgeClearHeightCheckPos;
    float timeUntilNextDodge = 0.0f;
    float timeBetweenLoSDodges = 4.0f;
    bool shouldTryAndDodge = true;
    float minDistToDodge = 5.0f;
    float closeEnoughToPatrolNodeDist = 5.0f;
    std::vector<Vector3> patrolNodes;
    float wanderDiameter = 50.0f, distToChooseNewWanderPoint = 4.0f;
    Ref<SceneObject> keyTransform;
    bool canMelee = false;
    float meleeDamage = 100.0f;
    float timeBetweenMelees = 2.0f;
    float meleeRange = 2.0f;  // squared in Awake
    float timeUntilMeleeDamageIsDealt = 0.2f;
    bool isMeleeing = false;
    bool canSprint = false;
    float distFromTargetToSprint = 25.0f;  // squared in Awake
    float minSkirmishDistFromTarget = 7.0f, maxSkirmishDistFromTarget = 20.0f;
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachSkirmishPoint = 3.0f;
    Ref<SceneObject> teamState, hpState, sliderHp;
    bool canOverrideBehaviour = true;
    bool usingOverrideBehaviour = false;
    Vector3 vectorLast;
    bool isSprinting = false;
    Ref<SceneObject> transformToRunFrom;
    float distToRunFromGrenades = 10.0f;
    bool shouldRunFromGrenades = true;
    float timeUntilBodyIsDestroyedAfterDeath = 60.0f;
    bool inParkour = false, canParkour = false;
    bool isStaggered = false;
    float staggerSpeed = 4.0f, staggerTime = 1.5f, minDistRequiredToStagger = 2.0f;
    float grenadeDelay = 0.25f, remainingAnimDelay = 0.25f;
    bool isDodging = false, usingDynamicObject = false, canUseDynamicObject = true;
    // What the grenade-throw override works with.
    std::string grenadePrefab;
    Vector3 grenadeTargetPos;
    Ref<SceneObject> grenadeSpawn;
    int grenadeThrowerId = 0;

    Ref<CustomAIBehaviour> currentBehaviour, idleBehaviour, combatBehaviour, tacticalBehaviour;
    Ref<SpawnerScript> spawnerScript;
    bool spawnerScriptExists = false;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- parts -----------------------------------------------------------------------------------------
    HealthScript* health() const { return healthScript_.get(); }
    GunScript* gun() const { return gunScript_.get(); }
    TargetScript* target() const { return targetScript_.get(); }
    SoundScript* sound() const { return soundScript_.get(); }
    RotateToAimGunScript* aim() const { return aimScript_.get(); }
    AnimationScript* animation() const { return animationScript_.get(); }
    CoverFinderScript* coverFinder() const { return coverFinderScript_.get(); }
    NavmeshInterface* nav() const { return navI_.get(); }
    uint32_t layerMask() const { return layerMask_; }

    // --- engagement ------------------------------------------------------------------------------------
    void StartEngage();
    void EndEngage();
    void SetMyTarget(SceneObject* enemy, SceneObject* losTarget);
    void RemoveMyTarget();
    bool IsEnaging() const { return engaging; }
    bool HaveCover() const;
    Vector3 GetEyePos() const;
    const std::vector<int>& GetEnemyTeamIDs() const;
    float MaxSpeed() const { return sprintSpeed; }
    NavAgent* GetAgent() const;
    bool CanStartCommand() const { return !isStaggered && !isDodging && !inParkour && !usingDynamicObject; }

    // --- behaviours ------------------------------------------------------------------------------------
    void SetIdleBehaviour(CustomAIBehaviour* b);
    void SetCombatBehaviour(CustomAIBehaviour* b);
    void SetTacticalBehaviour(CustomAIBehaviour* b);
    // Replaces the current behaviour at once; `blocking` keeps other overrides out until it ends.
    void SetOverrideBehaviour(CustomAIBehaviour* b, bool blocking);
    void KillOverrideBehaviour();
    // Adds the behaviour kind's component and initiates it; none (logged) for a kind without one.
    CustomAIBehaviour* GetNewBehaviour(AIBehaviour kind);
    template <typename T>
    T* AddBehaviour() {
        T* b = gameObject()->AddComponent<T>();
        b->Initiate();
        return b;
    }
    // Called by a behaviour that ends and leaves the soldier: every slot holding it lets go.
    void BehaviourEnded(CustomAIBehaviour& b);

    // --- speed -----------------------------------------------------------------------------------------
    void SetProperSpeed();
    void SetAlertSpeed();
    void SetSprintSpeed();
    void SetSpeed(float speed);
    void StopSprinting();

    // --- actions ---------------------------------------------------------------------------------------
    void CheckToSeeIfWeShouldDodge();
    void StaggerAgent();
    void WarnOfGrenade(SceneObject& grenade, float distance);
    void HearSound(const Vector3& position);
    void ThrowGrenade(const std::string& grenadeTemplate, const Vector3& targetPosition, SceneObject* spawn, int throwerId);
    // Melee damage to the current target when it is still within reach of `position`.
    void DealDamage(float damage, float rangeSqr, const Vector3& position);
    void StopMelee();
    // Aiming on or off (the aiming component keeps its own state).
    void SetAiming(bool on);
    void KillAI();
    void SetWaveSpawner(SpawnerScript* spawner);
    bool dead() const { return dead_; }
    // Floating side marker and bar: fill = clamp01(health / (maxHealth + extra)).
    static float BarFill(float health, float maxHealth, float extra);

    // The brain cycle and the frame step, callable on their own in tests.
    void Cycle();
    void PerfCycle();
    void FrameStep(float dt);

private:
    void SetBehaviour();
    void StartMelee();
    void RefreshBar();
    void ResetDodgeWait();
    Vector3 TargetPosition() const;

    Ref<HealthScript> healthScript_;
    Ref<GunScript> gunScript_;
    Ref<TargetScript> targetScript_;
    Ref<SoundScript> soundScript_;
    Ref<RotateToAimGunScript> aimScript_;
    Ref<AnimationScript> animationScript_;
    Ref<CoverFinderScript> coverFinderScript_;
    Ref<NavmeshInterface> navI_;
    uint32_t layerMask_ = 0;
    bool started_ = false;
    bool dead_ = false;
    float cycleTimer_ = 0.0f;
    float meleeHitTimer_ = -1.0f;
    float meleeCooldown_ = 0.0f;
    float hearTimer_ = -1.0f;
    Vector3 pendingNoise_;
    Ref<SceneObject> barCamera_;
    double nextCameraLook_ = 0.0;
};

}  // namespace rv
