#pragma once
// The bought jetpack: lifts the hero while "Jump" is held and his input is on. Sits on the
// hero's object; stops for good once the hero is dead or gone.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class Animator;
class Ravozi;
class SceneObject;

class Jetpack : public Component {
public:
    static constexpr float kLiftPerStep = 3.0f;
    static constexpr float kMaxRise = 15.0f;

    Ref<Ravozi> hammer;
    Ref<Animator> animator;
    Ref<SceneObject> jetpack;
    bool jetpackOn = false;
    bool jetpackState = false;

    // The hero's jetpack, made on first use and reused afterwards (a second grant adds none).
    static Jetpack* GrantTo(Ravozi& aHero);
    // Takes the global hero, hangs the model on his spine.
    void Initialize();
    void Update() override;
    void FixedUpdate() override;

private:
    bool HeroAlive() const;
    void SetEmission(bool anOn);
};

}  // namespace rv
