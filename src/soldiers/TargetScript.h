#pragma once
// What makes an object a target for the battle soldiers and, on a soldier, how it notices,
// remembers and chooses enemies: sight within its field of view, sounds, shouts of allies, and
// forgetting a target that slipped out of sight and moved away. The hero carries one too.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class BaseScript;
class ControllerScript;

class TargetScript : public Component {
public:
    // The hero's side (and his assistants'); enemy soldiers are side 1.
    static constexpr int kHeroTeam = 0;

    Ref<SceneObject> targetObjectTransform;  // defaults to this object
    Ref<SceneObject> myLOSTarget;            // the point others aim at; defaults to targetObjectTransform
    Ref<SceneObject> eyeTransform;           // defaults to targetObjectTransform
    Ref<SceneObject> healthScriptHolder;     // takes this target's damage; defaults to this object
    float targetPriority = 1.0f;
    int myUniqueID = 0;
    int myTeamID = 0;
    std::vector<int> alliedTeamsIDs;
    std::vector<int> enemyTeamsIDs;
    float timeBeforeTargetExpiration = 15.0f;
    float timeBetweenTargetChecksIfEngaging = 7.0f;
    float timeBetweenTargetChecksIfNotEngaging = 12.0f;
    float timeBetweenLOSChecks = 0.5f;
    float shoutDist = 50.0f;
    float timeBetweenReactingToSounds = 15.0f;
    bool shouldReactToNewSound = true;
    int maxLineOfSightChecksPerFrame = 3;
    float myFieldOfView = 130.0f;
    float maxDistToNoticeTarget = 9999.0f;  // squared in Awake
    float distToLoseAwareness = 35.0f;
    bool isPlaying = true;

    std::vector<Ref<TargetScript>> listOfCurrentlyNoticedTargets;
    std::vector<int> targetIDs;
    std::vector<Vector3> lastKnownTargetPositions;
    Ref<TargetScript> currentEnemyTarget;
    Ref<BaseScript> myAIBaseScript;

    static void DescribeFields(FieldTable& f);
    // Makes the hero a target of the enemy soldiers (side kHeroTeam against side 1), aimed at his chest.
    static TargetScript* AddToHero(SceneObject& hero);
    // Where to look at `object`: its target's aim point, or its position when it is no target.
    static Vector3 AimPointOf(SceneObject& object);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float effectiveFOV() const { return myFieldOfView * 0.5f; }
    Vector3 EyePosition() const;
    Vector3 AimPosition() const;
    Vector3 Position() const;
    SceneObject* TargetObject() const;

    void NoticeATarget(TargetScript& target);
    void ChooseTarget();
    void CheckForLOSAwareness(bool shouldCheck360Degrees);
    void CheckIfWeStillHaveAwareness();
    void AlertAlliesOfEnemy_Shout();
    void HearSound(const Vector3& position);
    void WarnOfGrenade(SceneObject& grenade, float distance);
    void SetNewTeam(int team);
    // Damage from soldier `shooterId` handed to whatever carries this target's health: a soldier or the hero.
    void ApplyDamage(float damage, int shooterId);
    int GetUniqueID() const { return myUniqueID; }
    const std::vector<int>& GetEnemyTeamIDs() const { return enemyTeamsIDs; }
    // Off the registry (death); a dead target is nobody's target any more.
    void Unregister();
    bool registered() const { return registered_; }

private:
    bool ClearLine(const Vector3& from, const Vector3& to) const;
    bool Knows(int id) const;
    // Looks at the registry's target `index`; true when it took a cast.
    bool LookAt(size_t index, bool shouldCheck360Degrees);
    void StepLookAround();
    void Forget(size_t index);
    Ref<ControllerScript> registry_;
    bool registered_ = false;
    float losTimer_ = 0.0f;
    bool lookPassRunning_ = false;
    size_t lookCursor_ = 0;
    float targetCheckTimer_ = 0.0f;
    float soundCooldown_ = 0.0f;
};

}  // namespace rv
