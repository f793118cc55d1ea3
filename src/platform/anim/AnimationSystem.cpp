/*
 * Keeps the list of registered animators and advances the active ones by the frame's time.
 * Animators join and leave through Register and Unregister, even from events fired during the
 * walk.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(AnimationSystem, SystemOrder::Animation,
                   [](World& w, const EngineConfig&) -> WorldSystem* { return w.AddSystem<AnimationSystem>(); });

void AnimationSystem::Register(Animator* animator) {
    // A second entry would advance the same animator twice per frame.
    for (auto& a : animators_)
        if (a.get() == animator) return;
    animators_.push_back(Ref<Animator>(animator));
}

void AnimationSystem::Unregister(Animator* animator) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [&](const Ref<Animator>& a) { return !a || a.get() == animator; }),
                     animators_.end());
}

void AnimationSystem::OnAnimate(World& world) {
    // Events may enable or disable animators; walk a copy (kept for its room).
    std::vector<Ref<Animator>>& current = walkScratch_;
    current = animators_;
    for (auto& ref : current) {
        Animator* a = ref.get();
        // Asked per animator, since an earlier one's event may have disabled this one while the
        // copy still holds it. One registered during the walk waits for the next frame.
        if (!a || !a->isActiveAndEnabled() || a->isDestroyPending()) continue;
        a->Advance(a->unscaledTime ? world.time().unscaledDeltaTime() : world.time().deltaTime());
    }
    current.clear();
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                     animators_.end());
}

}  // namespace rv
