#pragma once
// Base of the soldier's exchangeable behaviours: each one decides, once per brain cycle, where the
// soldier should go (targetVector); some also act every frame. A behaviour placed on the template
// at level 1 becomes the idle behaviour, at level 2 the combat behaviour.
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class AnimationScript;
class BaseScript;
class CoverFinderScript;
class GunScript;
class NavmeshInterface;
class RotateToAimGunScript;
class SoundScript;

class CustomAIBehaviour : public Component {
public:
    enum class BehaviourLevel { None = 0, Idle = 1, Combat = 2 };

    BehaviourLevel behaveLevel = BehaviourLevel::None;
    Vector3 targetVector;

    static void DescribeFields(FieldTable& f);

    // Takes the soldier's parts. Kinds that read the brain's values override it and call this first.
    virtual void Initiate();
    virtual void AICycle() {}
    virtual void EachFrame() {}
    virtual void OnEndBehaviour() {}
    // Ends this behaviour and removes it from the soldier; the brain drops every hold on it.
    void KillBehaviour();
    bool initiated() const { return initiated_; }

protected:
    BaseScript* brain() const { return baseScript_.get(); }
    GunScript* gun() const { return gunScript_.get(); }
    SoundScript* sound() const { return soundScript_.get(); }
    RotateToAimGunScript* aim() const { return rotateToAimGunScript_.get(); }
    AnimationScript* animation() const { return animationScript_.get(); }
    CoverFinderScript* coverFinder() const { return coverFinderScript_.get(); }
    NavmeshInterface* nav() const { return navI_.get(); }
    uint32_t layerMask() const { return layerMask_; }
    // A clear line between the two points against the registry's mask.
    bool ClearLine(const Vector3& from, const Vector3& to) const;
    Vector3 MyPosition() const;

private:
    Ref<BaseScript> baseScript_;
    Ref<GunScript> gunScript_;
    Ref<SoundScript> soundScript_;
    Ref<RotateToAimGunScript> rotateToAimGunScript_;
    Ref<AnimationScript> animationScript_;
    Ref<CoverFinderScript> coverFinderScript_;
    Ref<NavmeshInterface> navI_;
    uint32_t layerMask_ = 0;
    bool initiated_ = false;
    bool killed_ = false;
};

}  // namespace rv
