/*
 * Plays three loops on the car and remixes them every unpaused frame from its speed and the
 * controller's inputs. Initialize must come first, since it stores both links and starts the loops
 * named by the car's sound set. Update then shifts the gear model, turns speed share and gear into
 * a pitch, and fades idle against driving. Destroy stops the loops and removes the component
 * itself.
 */
#include "vehicles/CarSound.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/Scripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "vehicles/Car.h"

namespace rv {

RV_COMPONENT_KIND(CarSound);

float CarSound::ShiftGear(float aGear, float aSpeedPerc, bool aThrottle) {
    // Gear 2 covers speed shares from 0.2 to 0.4. Above 0.4 it goes to 3, but only with the
    // throttle open; below 0.2 it drops to 1 regardless. A call moves one gear at most, and a
    // negative share in reverse works down to gear 1.
    if (aSpeedPerc > aGear / kTopGear && aThrottle) return std::min(kTopGear, aGear + 1.0f);
    if (aGear > 1.0f && aSpeedPerc < (aGear - 1.0f) * 20.0f / 100.0f) return aGear - 1.0f;
    return aGear;
}

void CarSound::ShiftGear() {
    const Car* c = car.get();
    const VehicleInputController* input = controller.get();
    if (!c) return;
    currentGear = ShiftGear(currentGear, c->carData.currentSpeedPerc, input && input->verAxis > 0.0f);
}

void CarSound::Initialize(Car& aCar, VehicleInputController& aController) {
    car = &aCar;
    controller = &aController;
    std::string sound = "Car";
    if (Data::Shared && Data::Shared->ContainsKey("CarSoundSettings")) {
        const Dictionary& sets = *Data::Shared->Get("CarSoundSettings").d();
        if (sets.ContainsKey(aCar.carData.soundSet)) sound = sets.Get(aCar.carData.soundSet).d()->Get("sound").s();
        else Log::Warning("CarSound", Str("no \"CarSoundSettings\" entry ", aCar.carData.soundSet, "; the plain car motor plays"));
    }
    auto* audio = Scripts::audioManager.get();
    if (!audio) return;
    idleSound = audio->PlaySFX3D(Str("Vehicles/", sound, "Stationair"), aCar.gameObject(), "CarAudio");
    drivingSound = audio->PlaySFX3D(Str("Vehicles/", sound, "Driving"), aCar.gameObject(), "CarAudio");
    driftSound = audio->PlaySFX3D("Vehicles/Brake", aCar.gameObject(), "CarAudio");
}

void CarSound::Update() {
    if (Data::pause) return;
    const Car* c = car.get();
    const VehicleInputController* input = controller.get();
    if (!c || !input) return;
    drift = input->drift;
    addSpeed = input->addSpeed;
    // Taken before the shift, so a gear change reaches the pitch on the next frame. In gear 2 at a
    // share of 0.3, gearSwitch is 0.4, rpm 0.9 and the driving pitch 1.44. The gear stays at 1 or
    // more, so the division below has no zero divisor.
    gearSwitch = currentGear / kTopGear;
    ShiftGear();
    rpm = std::fabs(c->carData.currentSpeedPerc / gearSwitch) * 1.2f;
    const float target = input->verAxis > 0.0f ? 1.0f : 0.5f;
    // Keeps a hundredth of the gap each frame: from 1.0 towards 0.5 it lands on 0.505.
    currentVolume = target + 0.01f * (currentVolume - target);
    const float speed = std::fabs(c->carData.currentSpeed);
    // The motor is an effect like any other: the player's effects volume scales it.
    const float effects = Data::sfxVolume;
    if (AudioSource* s = drivingSound.get()) {
        s->pitch = std::min(5.0f, rpm * 1.6f);
        // The speed factor is full from 2.5 on, while the idle loop fades out more slowly and is
        // silent from 10.
        s->volume = currentVolume * std::min(1.0f, speed * 4.0f / 10.0f) * 0.7f * effects;
    }
    if (AudioSource* s = idleSound.get()) s->volume = (1.0f - std::min(1.0f, speed * 4.0f / 40.0f)) * effects;
    if (AudioSource* s = driftSound.get()) s->volume = drift ? currentVolume * std::min(1.0f, speed * 4.0f / 10.0f) * 0.35f * effects : 0.0f;
}

void CarSound::Destroy() {
    for (Ref<AudioSource>* s : {&idleSound, &drivingSound, &driftSound}) {
        if (AudioSource* source = s->get()) {
            source->Stop();
            world().Destroy(source);
        }
        s->reset();
    }
    world().Destroy(this);
}

}  // namespace rv
