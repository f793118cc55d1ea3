#pragma once
// One spawner's record: what it makes, how often, how many, within what distance of the hero
// and how the made things are placed. Member names are the keys of a "Spawners" content entry.
#include <cstdint>
#include <string>

#include "missions/SpawnerManager.h"
#include "platform/math/Vector2.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Dictionary;

struct SpawnerData {
    std::string entry = "None";
    SpawnerManager::TYPES type = SpawnerManager::TYPES::Enemy;
    std::string subType = "EnemySuit";
    float interval = 1.0f;
    float intervalTimer = 1.0f;
    int32_t amount = 1;
    bool unlimitedAmount = false;
    bool inRange = false;
    float range = 30.0f;
    Vector2 minMaxOffset = Vector2::zero();
    SpawnerManager::ROTATION rotation = SpawnerManager::ROTATION::GameObject;

    // The plain members; `type` and `rotation` are read by name in FromEntry.
    static void DescribeFields(FieldTable& f);
    // Filled from a "Spawners" entry; `entry` = aName, `intervalTimer` = `interval`. A word that
    // is no member of TYPES or ROTATION throws EntryError naming the entry.
    static SpawnerData FromEntry(const std::string& aName, const Dictionary& anEntry);
};

}  // namespace rv
