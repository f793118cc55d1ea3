#pragma once
// Advances every enabled Animator once per frame, in the frame's animation phase.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"

namespace rv {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void OnAnimate(World& world) override;
    size_t animatorCount() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> walkScratch_;
};

}  // namespace rv
