#pragma once
// A battle soldier's health with regenerating shields: damage from its hit boxes, staggering under
// fire, the kill counted once, the ragdoll and the brain's death, and the pick-up of its first death.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class BaseScript;

class HealthScript : public Component {
public:
    float health = 100.0f;
    float maxHealth = 0.0f;  // set to health in Awake
    float shields = 25.0f;
    float maxShields = 0.0f;
    bool shieldsBlockDamage = false;
    float timeBeforeShieldRegen = 5.0f;
    float currentTimeBeforeShieldRegen = 0.0f;
    float shieldRegenRate = 10.0f;
    std::vector<std::string> pickUps{"CashSmall", "CashMedium", "CashBig", "CashBriefcase", "AK47"};
    bool beenHitYetThisFrame = false;
    bool KillState = false;
    bool isFirstDeath = true;
    float staggerThreshhold = 1.0f;
    bool canStagger = false;
    float staggerOdds = 0.5f;
    float timeTillNextStagger = 1.0f;
    float timeBetweenNextStaggers = 1.0f;
    bool useDeathAnimation = true;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void OnEnable() override { KillState = false; }
    void Update() override;

    // Damage from shooter `targetId` (0: the hero). Ignored once dead.
    void Damage(float damage, int targetId, int killType, bool isHeadShot);
    // At most once per frame for all hit boxes of the soldier.
    void SingleHitBoxDamage(float damage, int targetId);
    void ReduceHealthAndShields(float damage);
    void DeathCheck();
    void KillAI();
    bool dead() const { return dead_; }
    void Tick(float dt);

private:
    BaseScript* brain() const;
    bool dead_ = false;
    bool singleHitTaken_ = false;
};

}  // namespace rv
