/*
 * Keeps the list of playing sources and, once a frame after the late updates, moves their clocks
 * on, ends the finished ones, shares out the output's voices and works out gain, pan and rate.
 * Sources and listeners report through the On... calls, which only touch the lists, the play
 * serial and voice ownership; the rest waits for OnAfterLateUpdate. A source that gets no voice
 * still has its clock advanced and can be given one in a later frame. voiceOwners_ and each
 * source's voice_ describe the same pairing from both ends, so they must change together.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/EngineConfig.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SpatialMix.h"
#include "platform/audio/WavFile.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(AudioSystem, SystemOrder::Audio,
                   [](World& world, const EngineConfig& config) -> WorldSystem* { return AudioSystem::Install(world, config); });

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    // The count the output reports, not kVoices, fixes how many sources can sound at once;
    // AssignVoices takes its limit from this size.
    voiceOwners_.resize(static_cast<size_t>(backend_->voiceCount()));
}

AudioSystem::~AudioSystem() {
    // Runs while backend_ still exists, since members are destroyed only after this body. Voices
    // without an owner are skipped.
    for (size_t v = 0; v < voiceOwners_.size(); ++v)
        if (voiceOwners_[v]) backend_->StopVoice(static_cast<int>(v));
}

AudioSystem* AudioSystem::Install(World& world, const EngineConfig& config) {
    // Headless runs play to nobody: the silent output keeps every source's state by the clock
    // without mixing samples.
    if (config.headless) {
        Log::Info("AudioSystem", "sound output: none (headless)");
        return world.AddSystem<AudioSystem>(world, std::make_unique<NullAudioBackend>(kVoices));
    }
    std::string error;
    std::unique_ptr<AudioBackend> backend = OpenALBackend::Open(OpenALBackend::Mode::Device, kVoices, error);
    if (backend) {
        Log::Info("AudioSystem", Str("sound output: ", backend->name()));
    } else {
        Log::Warning("AudioSystem", Str("no sound: ", error, "; the game runs silently"));
        // The silent output takes the same number of voices, so voice assignment runs as it would
        // with a device.
        backend = std::make_unique<NullAudioBackend>(kVoices);
    }
    return world.AddSystem<AudioSystem>(world, std::move(backend));
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view path) {
    std::string key(path);
    // A cached entry wins before any file is looked up, so a clip put in by AddClip hides a file
    // with the same path.
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    const std::string file = key + ".wav";
    if (Resources* resources = world_.resources()) {
        if (auto bytes = resources->ReadText(file)) {
            try {
                // "Audio/Click" gives the name "Click". Without a slash find_last_of returns npos,
                // and npos + 1 wraps to 0, so the whole key becomes the name.
                std::string name = key.substr(key.find_last_of('/') + 1);
                // A silent output (headless runs) keeps time by clip lengths: the samples, most of
                // the memory a long run gathers, are not kept.
                clip = WavFile::Decode(*bytes, file, std::move(name), backend_->playsSamples());
            } catch (const ContentError& e) {
                Log::Error("AudioSystem", e.what());
            }
        }
    }
    // Missing and broken files are remembered too: a sound asked for every frame costs one look.
    clips_[key] = clip;
    return clip;
}

void AudioSystem::AddClip(std::string path, std::shared_ptr<const AudioClip> clip) { clips_[std::move(path)] = std::move(clip); }

void AudioSystem::SetMasterVolume(float volume) {
    // Negative volumes become 0, while values above 1 pass through unchanged.
    masterVolume_ = std::max(0.0f, volume);
    backend_->SetMasterGain(masterVolume_);
}

int AudioSystem::playingCount() const {
    int n = 0;
    for (const auto& s : playing_)
        if (s && s->playing_) ++n;
    return n;
}

int AudioSystem::voicesInUse() const {
    int n = 0;
    for (const auto& owner : voiceOwners_)
        if (owner) ++n;
    return n;
}

void AudioSystem::OnSourcePlay(AudioSource& source) {
    // A source played again while still in the list also gets a fresh serial, so it counts as the
    // newest among equal priorities.
    source.playSerial_ = nextPlaySerial_++;
    // One entry per source: a second one would advance its clock twice in a frame and let it fill
    // two places in the voice order.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(Ref<AudioSource>(&source));
}

// Gives the voice back at once, but leaves the entry in playing_; the sweeps in OnAfterLateUpdate
// drop it when they find the source's playing_ flag false.
void AudioSystem::OnSourceStop(AudioSource& source) { ReleaseVoice(source); }

void AudioSystem::ReleaseVoice(AudioSource& source) {
    // A negative voice_ means the source holds none, so releasing twice does no harm.
    if (source.voice_ < 0) return;
    backend_->StopVoice(source.voice_);
    voiceOwners_[static_cast<size_t>(source.voice_)].reset();
    source.voice_ = -1;
}

void AudioSystem::Finish(AudioSource& source) {
    ReleaseVoice(source);
    source.playing_ = false;
    source.clockRunning_ = false;
    source.playedSeconds_ = 0.0;
    // Comes last, after the voice is released and the play state is reset, so no voice is still
    // owned by a source handed over for destruction.
    if (source.destroyWhenFinished) world_.Destroy(&source);
}

void AudioSystem::OnListenerEnabled(AudioListener& listener) {
    // Removing first avoids duplicates and moves a listener enabled again to the back, where
    // CurrentListener looks. When that one is disabled, the one enabled before it takes over.
    OnListenerDisabled(listener);
    listeners_.push_back(Ref<AudioListener>(&listener));
}

void AudioSystem::OnListenerDisabled(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

AudioListener* AudioSystem::CurrentListener() {
    while (!listeners_.empty() && !listeners_.back()) listeners_.pop_back();
    return listeners_.empty() ? nullptr : listeners_.back().get();
}

void AudioSystem::OnAfterLateUpdate(World& world) {
    // Unscaled time keeps sounds running at their own speed when game time is slowed or stopped.
    const float dt = world.time().unscaledDeltaTime();

    // Advance the clocks of sources that played through the last frame and end the finished ones.
    std::erase_if(playing_, [](const Ref<AudioSource>& s) { return !s || !s->playing_; });
    // An index stays valid if playing_ grows during the loop, where an iterator might not.
    for (size_t k = 0; k < playing_.size(); ++k) {
        AudioSource* s = playing_[k].get();
        if (!s || !s->playing_) continue;
        const double length = s->clip_ ? s->clip_->length() : 0.0;
        // The first pass only starts the clock, because dt covers the frame before the sound
        // began. A missing or zero-length clip does not wait and ends in this same pass.
        if (!s->clockRunning_) {
            s->clockRunning_ = true;
            if (length > 0.0) continue;
        }
        // The rate of the last mix: pitch size times Doppler.
        s->playedSeconds_ += static_cast<double>(dt) * s->rate_;
        // A one-shot ends by its clock or when its voice reports the end, but a voice waiting for
        // a restart is not asked, as it would answer for the previous play. A loop with playCount_
        // 0 goes on until stopped; with playCount_ 3 and a 2 second clip it ends at 6 seconds,
        // less a sliver for rounding in the summed clock.
        bool ended;
        if (length <= 0.0)
            ended = true;
        else if (!s->loop)
            ended = s->playedSeconds_ >= length || (s->voice_ >= 0 && !s->restartVoice_ && backend_->VoiceEnded(s->voice_));
        else
            ended = s->playCount_ > 0 && s->playedSeconds_ >= s->playCount_ * length - 1e-9;
        if (ended) Finish(*s);
    }
    // Sweeps again because sources may have ended in the loop, and AssignVoices and MixSources
    // dereference every entry without a check.
    std::erase_if(playing_, [](const Ref<AudioSource>& s) { return !s || !s->playing_; });

    // Voices come first so that a newly started one gets its gain, pan and rate in the same frame,
    // before EndFrame.
    AssignVoices();
    MixSources(dt);
    backend_->EndFrame(dt);
}

void AudioSystem::AssignVoices() {
    // Most important first (lowest number); among equals the newest sound wins.
    // Every play has its own serial, so the order is total and an unstable sort (which, unlike the
    // stable one, needs no buffer) gives the same answer.
    std::vector<AudioSource*>& order = orderScratch_;
    order.clear();
    for (auto& s : playing_) order.push_back(s.get());
    std::sort(order.begin(), order.end(), [](const AudioSource* a, const AudioSource* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->playSerial_ > b->playSerial_;
    });
    // With 64 voices and 66 sources, order[64] and order[65] are the ones that lose out.
    const size_t voices = voiceOwners_.size();
    // Sources that lose out give their voices up first, so the winners can take them.
    for (size_t k = voices; k < order.size(); ++k) ReleaseVoice(*order[k]);
    // Never moves back, since no voice is freed during the loop. The search finds a slot as long
    // as every owner is in playing_: the losers have let go, and there are no more winners than
    // voices.
    size_t freeSearch = 0;
    for (size_t k = 0; k < order.size() && k < voices; ++k) {
        AudioSource& s = *order[k];
        if (s.voice_ < 0) {
            while (voiceOwners_[freeSearch]) ++freeSearch;
            s.voice_ = static_cast<int>(freeSearch);
            voiceOwners_[freeSearch] = Ref<AudioSource>(&s);
            s.restartVoice_ = true;
        }
        if (s.restartVoice_) {
            s.restartVoice_ = false;
            backend_->StartVoice(s.voice_, s.clip_, s.time(), s.loop);
        }
    }
}

void AudioSystem::MixSources(float dt) {
    Vector3 listenerPosition;
    Quaternion listenerRotation;
    if (AudioListener* listener = CurrentListener()) {
        listenerPosition = listener->transform().position();
        listenerRotation = listener->transform().rotation();
    }
    Vector3 listenerVelocity;
    // The first frame has no earlier position to compare with, and a dt of 0 would divide by zero.
    if (hasListenerPosition_ && dt > 0.0f) listenerVelocity = (listenerPosition - lastListenerPosition_) / dt;
    lastListenerPosition_ = listenerPosition;
    hasListenerPosition_ = true;
    const Quaternion toListener = Quaternion::Inverse(listenerRotation);

    // Sources without a voice are worked out too, because rate_ drives their clocks in the next
    // frame and the last position must stay current.
    for (auto& ref : playing_) {
        AudioSource& s = *ref;
        const Vector3 position = s.transform().position();
        Vector3 velocity;
        if (s.hasLastPosition_ && dt > 0.0f) velocity = (position - s.lastPosition_) / dt;
        s.lastPosition_ = position;
        s.hasLastPosition_ = true;

        SpatialSettings settings;
        settings.volume = s.volume;
        settings.mute = s.mute;
        settings.spatialBlend = s.spatialBlend;
        settings.spread = s.spread;
        settings.dopplerLevel = s.dopplerLevel;
        settings.rolloff = s.rolloffMode;
        settings.minDistance = s.minDistance;
        settings.maxDistance = s.maxDistance;
        const Vector3 offset = position - listenerPosition;
        const float distance = offset.magnitude();
        // Almost on top of the listener there is no usable direction; zero avoids the division and
        // makes both Doppler speeds 0.
        const Vector3 direction = distance > 1e-4f ? offset / distance : Vector3::zero();
        // Both speeds are measured along the line from listener to source. With the source
        // straight along +X, a source velocity of 5 on X means 5 away, and the same listener
        // velocity means 5 toward it.
        SpatialResult mix = SpatialMix::Compute(settings, toListener * offset, Vector3::Dot(velocity, direction),
                                                Vector3::Dot(listenerVelocity, direction));
        // The absolute value keeps the clock from running backwards on a negative pitch.
        s.rate_ = std::fabs(s.pitch) * mix.dopplerFactor;
        if (s.voice_ >= 0) {
            backend_->SetVoiceLoop(s.voice_, s.loop);
            backend_->SetVoiceMix(s.voice_, mix.gain, mix.pan, s.rate_);
        }
    }
}

}  // namespace rv
