/*
 * Plays voices through OpenAL sources and uploads each clip to a buffer the first time it is
 * started. Open builds the device, context and voices in that order, and the destructor takes them
 * down in reverse. A voice number is an index into both voices_ and voiceLooping_. OpenAL calls
 * act on the current context, so methods that make them call Use first. In loopback mode EndFrame
 * also pulls the frame's samples out of the device.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rv {

namespace {
// The class keeps its handles as void*, so its header needs no OpenAL includes; these turn them
// back.
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

void OpenALBackend::Use() const {
    // The current context is process-wide; several worlds (tests) may each own a backend.
    if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

std::unique_ptr<OpenALBackend> OpenALBackend::Open(Mode mode, int voices, std::string& error) {
    // Owned from the start, so every early return below runs the destructor, which frees whatever
    // had been opened by then.
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->mode_ = mode;
    // Every mix is ours: no HRTF (it would colour the pan), no limiter (it would change levels
    // that tests measure).
    std::vector<ALCint> attributes{ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
    if (mode == Mode::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            error = "the OpenAL library has no loopback device";
            return nullptr;
        }
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        b->renderSamples_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !supported || !b->renderSamples_) {
            error = "the OpenAL loopback functions are missing";
            return nullptr;
        }
        b->device_ = openLoopback(nullptr);
        if (!b->device_ || !supported(Dev(b->device_), kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            error = "the OpenAL loopback device cannot render 48 kHz float stereo";
            return nullptr;
        }
        // Float output: 16-bit output would be dithered, and silence would not be silent.
        attributes.insert(attributes.end(), {ALC_FREQUENCY, kLoopbackFrequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    } else {
        b->device_ = alcOpenDevice(nullptr);
        if (!b->device_) {
            error = "no OpenAL playback device could be opened";
            return nullptr;
        }
    }
    // OpenAL reads the attribute list up to a zero, so this goes in after the loopback entries.
    attributes.push_back(0);
    b->context_ = alcCreateContext(Dev(b->device_), attributes.data());
    if (!b->context_ || !alcMakeContextCurrent(Ctx(b->context_))) {
        error = "the OpenAL context could not be created";
        return nullptr;
    }
    // Distance, cone and Doppler are computed by SpatialMix; OpenAL only pans and resamples.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    for (int k = 0; k < voices; ++k) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is no error as long as there is at least one; voiceCount()
        // reports how many were made.
        if (alGetError() != AL_NO_ERROR) break;  // the device's own voice limit
        // Positions are relative to the listener and roll-off is off, so a position sets only the
        // side a sound comes from. (0, 0, -1) is straight ahead in OpenAL's axes.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(source, AL_POSITION, 0, 0, -1);
        b->voices_.push_back(source);
    }
    b->voiceLooping_.assign(b->voices_.size(), false);
    if (b->voices_.empty()) {
        error = "the OpenAL device offers no sources";
        return nullptr;
    }
    return b;
}

// The order matters: a buffer cannot be deleted while a source uses it, so the sources are
// stopped, detached and deleted first. The context is released before it is destroyed, and the
// device closes last. Also runs on a half-built object from Open, hence the null checks.
OpenALBackend::~OpenALBackend() {
    if (context_) {
        alcMakeContextCurrent(Ctx(context_));
        for (ALuint v : voices_) {
            alSourceStop(v);
            alSourcei(v, AL_BUFFER, 0);
        }
        if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

unsigned OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    Use();
    // Keyed by address. The entry holds a reference to the clip, so no other clip can appear at
    // that address while the entry exists.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), clip->frequency());
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        Log::Error("OpenALBackend", Str("could not upload clip \"", clip->name(), "\" (OpenAL error ", e, ")"));
        alDeleteBuffers(1, &id);
        // 0 is OpenAL's "no buffer". The failure is not stored, so the next start of this clip
        // tries the upload again.
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenALBackend::StartVoice(int voice, std::shared_ptr<const AudioClip> clip, float offsetSeconds, bool loop) {
    Use();
    ALuint v = voices_.at(static_cast<size_t>(voice));
    // OpenAL refuses a new buffer on a playing source, so the voice stops first.
    alSourceStop(v);
    ALuint buffer = clip ? BufferFor(clip) : 0;
    alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
    // Without a clip, or after a failed upload, the voice stays stopped with nothing attached.
    if (!buffer) return;
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    voiceLooping_[static_cast<size_t>(voice)] = loop;
    // Set while the source is stopped, the offset takes effect when alSourcePlay starts it. This
    // lets a source that regains a voice continue mid-clip.
    alSourcef(v, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(v);
}

void OpenALBackend::StopVoice(int voice) {
    Use();
    ALuint v = voices_.at(static_cast<size_t>(voice));
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
}

void OpenALBackend::SetVoiceLoop(int voice, bool loop) {
    Use();
    // The audio system sends the loop flag every frame; the remembered value saves the OpenAL call
    // when nothing changed. StartVoice has to keep it up to date as well.
    if (voiceLooping_[static_cast<size_t>(voice)] == loop) return;
    voiceLooping_[static_cast<size_t>(voice)] = loop;
    alSourcei(voices_.at(static_cast<size_t>(voice)), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALBackend::SetVoiceMix(int voice, float gain, float pan, float pitch) {
    Use();
    ALuint v = voices_.at(static_cast<size_t>(voice));
    alSourcef(v, AL_GAIN, std::max(0.0f, gain));
    // OpenAL wants a pitch above zero, so a rate of 0 becomes a crawl instead of an error.
    alSourcef(v, AL_PITCH, std::max(0.001f, pitch));
    // A point on the unit circle in front of the listener gives OpenAL's panner the side we want.
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.6 gives (0.6, 0, -0.8), which has length 1. The clamp above keeps the value under
    // the root from going negative.
    alSource3f(v, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

bool OpenALBackend::VoiceEnded(int voice) const {
    Use();
    if (voiceLooping_[static_cast<size_t>(voice)]) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voices_.at(static_cast<size_t>(voice)), AL_SOURCE_STATE, &state);
    // Only a stopped source counts as ended; one that was never played is in the initial state and
    // does not.
    return state == AL_STOPPED;
}

void OpenALBackend::SetMasterGain(float gain) {
    Use();
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALBackend::Render(float* out, int frames) {
    // The render function is loaded only in loopback mode. `out` needs room for two floats per
    // frame.
    if (mode_ != Mode::Loopback || frames <= 0) return;
    Use();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), out, frames);
}

void OpenALBackend::EndFrame(float unscaledDeltaSeconds) {
    if (mode_ != Mode::Loopback) return;
    // The loopback device only moves on when mixed: render exactly the frame's time so playback
    // follows the simulated clock.
    pendingFrames_ += std::max(0.0f, unscaledDeltaSeconds) * kLoopbackFrequency;
    int frames = static_cast<int>(pendingFrames_);
    // The fraction carries over so that rounding does not add up to drift. A delta of 0.0101 s is
    // 484.8 frames: 484 are rendered now and 0.8 is kept, so the next such frame reaches 485.6 and
    // renders 485.
    pendingFrames_ -= frames;
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * 2);
    Render(scratch_.data(), frames);
    // Grows with every frame while capture is on, until ClearCapture empties it.
    if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
}

}  // namespace rv
