#pragma once
// What the audio system needs from a sound output: a fixed set of voices that play clips with a
// gain, a pan and a pitch. The system decides which source owns which voice.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace rv {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int voiceCount() const = 0;
    // Starts `clip` on a voice at `offsetSeconds` (pitch-1 seconds into the clip).
    virtual void StartVoice(int voice, std::shared_ptr<const AudioClip> clip, float offsetSeconds, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceLoop(int voice, bool loop) = 0;
    // gain >= 0, pan -1..1, pitch > 0.
    virtual void SetVoiceMix(int voice, float gain, float pan, float pitch) = 0;
    // True when the output itself has played a non-looping voice to its end; outputs that do not
    // really play (the null backend) never say so and leave the end to the system's clock.
    virtual bool VoiceEnded(int voice) const = 0;
    virtual void SetMasterGain(float gain) = 0;
    // Whether the output plays the samples; one that only keeps time needs clip lengths alone.
    virtual bool playsSamples() const { return true; }
    // Called once per frame after the mix is set, with the frame's real (unscaled) length.
    virtual void EndFrame(float unscaledDeltaSeconds) = 0;
};

}  // namespace rv
