/*
 * Lifts the hero while the jump button is held. Update samples the button each frame into
 * jetpackOn, and FixedUpdate turns that wish into upward speed on the hero's motor. jetpackState
 * remembers whether thrust was already running, so sounds start and stop only on a change. Both
 * steps ask HeroAlive first, because the hero's death removes the motor they rely on.
 */
#include "characters/Jetpack.h"

#include <algorithm>

#include "characters/CharacterInputController.h"
#include "characters/CharacterMotor.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Jetpack);

namespace {
AudioManager* Audio() { return Scripts::audioManager.get(); }
}  // namespace

// The component goes on aHero's object, but Initialize binds it to Ravozi::Current(), so aHero has
// to be the current hero by then.
Jetpack* Jetpack::GrantTo(Ravozi& aHero) {
    if (auto* existing = aHero.gameObject()->GetComponent<Jetpack>()) return existing;
    auto* made = aHero.gameObject()->AddComponent<Jetpack>();
    made->Initialize();
    return made;
}

void Jetpack::Initialize() {
    auto* hero = Ravozi::Current();
    hammer = hero;
    if (!hero) {
        Log::Error("Jetpack", "Initialize() without a hero: the jetpack stays off.");
        return;
    }
    animator = hero->animator;
    SceneObject* spine = hero->spine.get();
    SceneObject* model = Loader::LoadTemplate(world(), "Effects/Jetpack_Prefab", spine ? spine : hero->gameObject());
    if (model) {
        model->transform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
        model->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        jetpack = model;
    }
    // Keeps a freshly loaded model's particles quiet until the first thrust.
    SetEmission(false);
}

// Ravozi::Kill destroys the motor, so it is tested as well. FixedUpdate uses hero and motor
// without further null checks on the strength of this.
bool Jetpack::HeroAlive() const {
    Ravozi* hero = hammer.get();
    return hero && !hero->characterData.playerDead && hero->characterMotor.get();
}

// Called on each thrust step; the isPlaying tests keep a running effect from being restarted every
// time.
void Jetpack::SetEmission(bool anOn) {
    SceneObject* model = jetpack.get();
    if (!model) return;
    for (ParticleSystem* p : model->GetComponentsInChildren<ParticleSystem>(true)) {
        if (anOn && !p->isPlaying()) p->Play();
        if (!anOn && p->isPlaying()) p->Stop();
    }
}

void Jetpack::Update() {
    if (!HeroAlive()) {
        jetpackOn = false;
        return;
    }
    // Ravozi::Update writes this flag each frame too, true while he is off the ground, so clearing
    // it once would not last.
    if (Animator* a = animator.get()) a->applyRootMotion = false;
    Ravozi* hero = hammer.get();
    CharacterInputController* input = hero->controller.get();
    bool held = false;
    if (InputSystem* system = world().GetSystem<InputSystem>()) held = system->input().GetButton("Jump");
    jetpackOn = held && hero->allowInput && input && input->isActiveAndEnabled();
}

void Jetpack::FixedUpdate() {
    // A dead or removed hero: the thrust ends once, then nothing more is touched.
    bool on = jetpackOn && HeroAlive();
    if (!on) {
        if (jetpackState) {
            SetEmission(false);
            if (AudioManager* audio = Audio()) {
                audio->StopSFX("Effects/JetPackThrust");
                audio->PlaySFX("Effects/JetPackOff");
            }
            jetpackState = false;
        }
        return;
    }
    if (!jetpackState) {
        if (AudioManager* audio = Audio()) {
            audio->PlaySFX("Effects/JetPackThrust", 1.0f, -1);
            audio->PlaySFX("Effects/JetPackIgnition");
        }
        jetpackState = true;
    }
    CharacterMotor* motor = hammer.get()->characterMotor.get();
    motor->grounded = false;
    Vector3& v = motor->movement.velocity;
    // Adds speed per physics step up to the cap: from rest 3, 6, 9, 12, 15, then it stays at 15. A
    // fall at -10 becomes -7 after one step.
    v.y = std::min(v.y + kLiftPerStep, kMaxRise);
    SetEmission(true);
}

}  // namespace rv
