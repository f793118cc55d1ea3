/*
 * Keeps the play state of one sound source and tells the world's AudioSystem when it starts or
 * stops. Awake turns the template texts into a rolloff mode and a clip, which OnEnable may then
 * play. Play and Stop set the state before they call the system. playedSeconds_ runs on across
 * loops, and time() folds it back into the clip.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(AudioSource);

void AudioSource::DescribeFields(FieldTable& fields) {
    fields.Add("clip", &AudioSource::clipPath_)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("mute", &AudioSource::mute)
        .Add("priority", &AudioSource::priority)
        .Add("dopplerLevel", &AudioSource::dopplerLevel)
        .Add("rolloffMode", &AudioSource::rolloffText_)
        .Add("minDistance", &AudioSource::minDistance)
        .Add("maxDistance", &AudioSource::maxDistance)
        .Add("spatialBlend", &AudioSource::spatialBlend)
        .Add("spread", &AudioSource::spread)
        .Add("playOnAwake", &AudioSource::playOnAwake);
}

// Null in a world without an audio system, so callers test it.
AudioSystem* AudioSource::System() const { return world().GetSystem<AudioSystem>(); }

void AudioSource::Awake() {
    if (!rolloffText_.empty()) {
        // An unknown text is logged and rolloffMode keeps the value it had.
        if (auto mode = ParseAudioRolloffMode(rolloffText_))
            rolloffMode = *mode;
        else
            Log::Error("AudioSource", Str("\"", gameObject()->name(), "\": unknown rolloffMode \"", rolloffText_,
                                          "\" (Linear or Logarithmic)"));
    }
    // A clip already given through SetClip wins over the template path.
    if (!clipPath_.empty() && !clip_) {
        if (AudioSystem* system = System()) clip_ = system->LoadClip(clipPath_);
        if (!clip_) Log::Error("AudioSource", Str("\"", gameObject()->name(), "\": sound not found: ", clipPath_));
    }
}

// Runs on each enable, so a source with playOnAwake starts from the beginning again after being
// disabled.
void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Does nothing if OnDisable has already stopped the source, since Stop returns early when not
// playing.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip_ == clip) return;
    // Stopped while clip_ is still the old clip; the new one stays silent until Play is called.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource", Str("cannot play a disabled source on \"", gameObject()->name(), "\""));
        return;
    }
    AudioSystem* system = System();
    if (!system) {
        Log::Warning("AudioSource", Str("no audio system in this world; \"", clip_->name(), "\" stays silent"));
        return;
    }
    // Calling Play on a playing source starts it over from 0, which also drops a position set by
    // SetTime beforehand.
    playing_ = true;
    clockRunning_ = false;
    playedSeconds_ = 0.0;
    restartVoice_ = true;
    system->OnSourcePlay(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    clockRunning_ = false;
    playedSeconds_ = 0.0;
    if (AudioSystem* system = System()) system->OnSourceStop(*this);
}

float AudioSource::time() const {
    if (!clip_ || !playing_) return 0.0f;
    const double length = clip_->length();
    if (length <= 0.0) return 0.0f;
    // With a 4-second clip and 10 seconds played, a looping source reads 2 and a non-looping one
    // reads 4.
    if (loop) return static_cast<float>(std::fmod(playedSeconds_, length));
    return static_cast<float>(std::min(playedSeconds_, length));
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    const double length = clip_->length();
    // Moving within the clip keeps the loops already played, so a counted loop still ends on time.
    const double completed = (loop && length > 0.0) ? std::floor(playedSeconds_ / length) * length : 0.0;
    // For a looping 4-second clip with 10 seconds played, SetTime(1) keeps 8 and gives 9, so
    // time() reads 1.
    playedSeconds_ = completed + std::clamp(static_cast<double>(seconds), 0.0, length);
    restartVoice_ = true;
}

}  // namespace rv
