#pragma once
// Switches an enemy body between animated (bodies kinematic, limb colliders triggers, animator on)
// and loose (physics moves the limbs). Starts animated.
#include "platform/scene/Component.h"

namespace rv {

class EnemyRagdoll : public Component {
public:
    void Awake() override { SetRagdoll(false); }
    void SetRagdoll(bool aState);
};

}  // namespace rv
