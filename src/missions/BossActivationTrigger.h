#pragma once
// A scene trigger round a boss's fight: the first time the hero, or the vehicle he drives, is
// inside it, the mission's boss (the scene object named after the mission's target + "_Prefab")
// is switched on; then the trigger switches itself off. While that boss has not appeared yet the
// trigger stays armed, so a hero who waits inside still sets the fight off once it stands there.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Collider;

class BossActivationTrigger : public Component {
public:
    static void DescribeFields(FieldTable&) {}

    void OnTriggerEnter(Collider& other) override { Try(other); }
    void OnTriggerStay(Collider& other) override { Try(other); }

    bool fired() const { return fired_; }

private:
    void Try(Collider& other);

    bool fired_ = false;
    bool missingReported_ = false;
};

}  // namespace rv
