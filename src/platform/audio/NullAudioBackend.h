#pragma once
// Silent output for machines without a sound device: voices exist but make no sound, so source
// state and time are still tracked by the audio system's clock.
#include "platform/audio/AudioBackend.h"

namespace rv {

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int voices = 64) : voices_(voices) {}
    const char* name() const override { return "null"; }
    int voiceCount() const override { return voices_; }
    void StartVoice(int, std::shared_ptr<const AudioClip>, float, bool) override {}
    void StopVoice(int) override {}
    void SetVoiceLoop(int, bool) override {}
    void SetVoiceMix(int, float, float, float) override {}
    bool VoiceEnded(int) const override { return false; }
    void SetMasterGain(float) override {}
    bool playsSamples() const override { return false; }
    void EndFrame(float) override {}

private:
    int voices_;
};

}  // namespace rv
