#pragma once
// The world's sound facility: loads clips, hands the output's voices to the playing sources in
// priority order, mixes each source for the current listener every frame, and advances source
// clocks in unscaled time. Installs itself with the output it can open (device, loopback or null).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"

namespace rv {

class AudioListener;
class AudioSource;
struct EngineConfig;

class AudioSystem : public WorldSystem {
public:
    static constexpr int kVoices = 64;

    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // Windowed runs open the playback device; headless runs the loopback device, so they are
    // deterministic and never touch a sound card. Without either, the null output (one log line).
    static AudioSystem* Install(World& world, const EngineConfig& config);

    AudioBackend& backend() { return *backend_; }

    // A clip by resource path without extension ("Audio/SFX/Interface/Select_SFX" reads
    // Audio/SFX/Interface/Select_SFX.wav), loaded once. Null when the file is missing; a broken
    // file is logged with its name and where it breaks, and also gives null.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    // Puts a clip made in memory under a path (tests, generated sounds).
    void AddClip(std::string path, std::shared_ptr<const AudioClip> clip);

    // The listener's volume over every sound (0..1).
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    int playingCount() const;
    int voicesInUse() const;

    void OnAfterLateUpdate(World& world) override;

    // Called by sources and listeners.
    void OnSourcePlay(AudioSource& source);
    void OnSourceStop(AudioSource& source);
    void OnListenerEnabled(AudioListener& listener);
    void OnListenerDisabled(AudioListener& listener);

private:
    void Finish(AudioSource& source);
    void ReleaseVoice(AudioSource& source);
    void AssignVoices();
    void MixSources(float unscaledDelta);
    AudioListener* CurrentListener();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<Ref<AudioSource>> playing_;
    std::vector<Ref<AudioSource>> voiceOwners_;
    std::vector<AudioSource*> orderScratch_;  // voice order, kept for its room
    std::vector<Ref<AudioListener>> listeners_;
    uint64_t nextPlaySerial_ = 1;
    float masterVolume_ = 1.0f;
    bool hasListenerPosition_ = false;
    Vector3 lastListenerPosition_;
};

}  // namespace rv
