#pragma once
// Sound output through OpenAL Soft: either the default playback device, or the loopback device
// that mixes only when asked (tests and headless runs: deterministic, faster than real time).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rv {

class OpenALBackend : public AudioBackend {
public:
    enum class Mode { Device, Loopback };
    static constexpr int kLoopbackFrequency = 48000;

    ~OpenALBackend() override;
    // Null when the device (or the loopback extension) cannot be opened; `error` says why.
    static std::unique_ptr<OpenALBackend> Open(Mode mode, int voices, std::string& error);

    Mode mode() const { return mode_; }
    const char* name() const override { return mode_ == Mode::Device ? "OpenAL device" : "OpenAL loopback"; }
    int voiceCount() const override { return static_cast<int>(voices_.size()); }
    void StartVoice(int voice, std::shared_ptr<const AudioClip> clip, float offsetSeconds, bool loop) override;
    void StopVoice(int voice) override;
    void SetVoiceLoop(int voice, bool loop) override;
    void SetVoiceMix(int voice, float gain, float pan, float pitch) override;
    bool VoiceEnded(int voice) const override;
    void SetMasterGain(float gain) override;
    // Loopback: renders the frame's share of samples (keeping the fraction for the next frame).
    void EndFrame(float unscaledDeltaSeconds) override;

    // Loopback only: mixes `frames` stereo frames of float samples (interleaved L, R).
    void Render(float* out, int frames);
    // Loopback only: keep what EndFrame renders, for tests that listen to a whole run.
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }

private:
    OpenALBackend() = default;
    void Use() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    Mode mode_ = Mode::Device;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
    std::vector<unsigned> voices_;
    std::vector<bool> voiceLooping_;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the samples alive as long as the buffer
        unsigned id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    double pendingFrames_ = 0.0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> scratch_;
};

}  // namespace rv
