/*
 * Runs a countdown that makes things while the hero is near and removes its own object once the
 * amount is used up. A placed spawner finds its record by name in Start and registers with
 * SpawnerManager. One made at run time gets its record through Initialize, which must run before
 * Start so that the lookup is skipped. Update asks TargetManager for the distance and
 * SpawnerManager for the spawn.
 */
#include "missions/Spawner.h"

#include "core/Data.h"
#include "core/Dictionary.h"
#include "missions/TargetManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Spawner);

void Spawner::DescribeFields(FieldTable& f) {
    f.Add("spawnerActive", &Spawner::spawnerActive).Add("spawner", &Spawner::spawner).Add("dynamic", &Spawner::dynamic);
}

void Spawner::Initialize(const SpawnerData& aSpawnerData, bool active) {
    spawnerData = aSpawnerData;
    spawnerActive = active;
    dynamic = true;
    spawner = aSpawnerData.entry;
    registered_ = true;
}

void Spawner::Start() {
    if (dynamic || spawner == "None") return;
    const DicEntry* section = Data::Shared ? Data::Shared->Find("Spawners") : nullptr;
    const DicEntry* entry = section && section->type == EntryType::DICT ? section->d()->Find(spawner) : nullptr;
    if (!entry || entry->type != EntryType::DICT) {
        Log::Error("Spawner", Str("No such spawner (", spawner, ") in SharedData.txt."));
        spawnerActive = false;
        return;
    }
    spawnerData = SpawnerData::FromEntry(spawner, *entry->d());
    SpawnerManager::Register(*gameObject());
    registered_ = true;
    // A spawner that arrives after the mission switched them on (inside a template made during
    // play, a carrier's troops) follows the switch instead of waiting for a call that is over.
    spawnerActive = spawner == "BigBoss" || SpawnerManager::spawnersActive;
}

void Spawner::Update() {
    if (!spawnerActive || destroyed_ || Data::pause) return;
    targetData = TargetManager::GetTargetData(*gameObject());
    spawnerData.inRange = targetData.target && targetData.distance <= spawnerData.range;
    if (!spawnerData.inRange || spawnerData.amount <= 0) return;
    // Time counts down in range only; stepping out holds the timer where it is.
    spawnerData.intervalTimer -= world().time().deltaTime();
    if (spawnerData.intervalTimer > 0.0f) return;
    // Rewound before the attempt, so a failed spawn waits a whole interval and keeps its amount.
    // With interval 1 and amount 3, things appear after 1, 2 and 3 seconds in range.
    spawnerData.intervalTimer = spawnerData.interval;
    if (!SpawnerManager::Spawn(*gameObject(), spawnerData)) return;
    if (!spawnerData.unlimitedAmount) spawnerData.amount -= 1;
    if (spawnerData.amount == 0) Destroy();
}

void Spawner::OnDestroy() {
    if (registered_) SpawnerManager::Unregister(*gameObject());
    registered_ = false;
}

void Spawner::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    spawnerActive = false;
    SpawnerManager::Unregister(*gameObject());
    // Cleared here so that OnDestroy does not unregister a second time.
    registered_ = false;
    world().Destroy(gameObject());
}

}  // namespace rv
