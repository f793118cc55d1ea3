/*
 * Looks for the mission's boss on each enter or stay contact by the hero and keeps two latches:
 * one ends the trigger's work, the other limits the warning to one.
 */
#include "missions/BossActivationTrigger.h"

#include "characters/Boss.h"
#include "characters/Ravozi.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(BossActivationTrigger);

void BossActivationTrigger::Try(Collider& other) {
    if (fired_ || !Ravozi::IsHeroCollider(other)) return;
    // Looked up afresh on each attempt, because the boss may appear after the hero is already
    // inside; a target "X" gives "X_Prefab".
    const std::string bossName = MissionManager::missionData.target + "_Prefab";
    SceneObject* object = world().Find(bossName);
    Boss* boss = object ? object->GetComponent<Boss>() : nullptr;
    if (!boss) {
        if (!missingReported_)
            Log::Warning("BossActivationTrigger", Str("No boss ", bossName, " to switch on yet; ", gameObject()->name(), " stays armed."));
        missingReported_ = true;
        return;
    }
    fired_ = true;
    Log::Info("BossActivationTrigger", "BossTrigger activated: " + gameObject()->name());
    boss->bossData.active = true;
    gameObject()->SetActive(false);
}

}  // namespace rv
