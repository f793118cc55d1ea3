#pragma once
// A scene trigger that starts a cinematic shot (and introduces a boss) the first time the hero,
// or the vehicle he drives, enters it; then it switches itself off.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Collider;

class TriggerInterface : public Component {
public:
    // The shot's marker is triggerName + "Camera_Dummy"; empty means the object's own name.
    std::string triggerName;
    // Scene object name of the boss the shot introduces; empty for none.
    std::string bossName;

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // Whether `other` belongs to the hero, or to the vehicle he sits in while he drives.
    static bool IsHeroCollider(const Collider& other);
    bool fired() const { return fired_; }

private:
    // Several of the hero's colliders can enter within one physics step; the shot starts once.
    bool fired_ = false;
};

}  // namespace rv
