#pragma once
// An invisible point that makes enemies, vehicles or pick-ups at an interval while the hero is
// within its range, until its amount is used up. Placed in scenes or dropped at run time.
#include <string>

#include "missions/TargetData.h"
#include "missions/SpawnerData.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Spawner : public Component {
public:
    bool spawnerActive = false;
    std::string spawner = "None";
    SpawnerData spawnerData;
    TargetData targetData;
    bool dynamic = false;

    static void DescribeFields(FieldTable& f);

    // A run-time spawner: takes the record, is dynamic and named after the record's entry.
    void Initialize(const SpawnerData& aSpawnerData, bool active);
    // Scene spawners look up their entry and register here (see SpawnerManager for the switch).
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Unregisters and destroys the object; a second call does nothing.
    void Destroy();
    bool registered() const { return registered_; }

private:
    bool registered_ = false;
    bool destroyed_ = false;
};

}  // namespace rv
