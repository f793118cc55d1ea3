#pragma once
// The soldier's voice: clip lists for being damaged, dying, spotting a target, being suppressed,
// taking cover and reloading, each played with its own odds and its clips drawn by weight.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class AudioSource;

class SoundScript : public Component {
public:
    bool audioEnabled = true;
    std::vector<std::string> damagedClips, dyingClips, spottedClips, suppressedClips, coverClips, reloadClips;
    std::vector<int> damagedWeights, dyingWeights, spottedWeights, suppressedWeights, coverWeights, reloadWeights;
    float oddsToPlayDamagedAudio = 0.3f;
    float oddsToPlayDyingAudio = 1.0f;
    float oddsToPlaySpottedAudio = 0.5f;
    float oddsToPlaySuppressedAudio = 0.5f;
    float oddsToPlayCoverAudio = 0.3f;
    float oddsToPlayReloadAudio = 0.5f;

    static void DescribeFields(FieldTable& f);

    void PlayDamagedAudio() { Play(damagedClips, damagedWeights, oddsToPlayDamagedAudio); }
    void PlayDyingAudio() { Play(dyingClips, dyingWeights, oddsToPlayDyingAudio); }
    void PlaySpottedAudio() { Play(spottedClips, spottedWeights, oddsToPlaySpottedAudio); }
    void PlaySuppressedAudio() { Play(suppressedClips, suppressedWeights, oddsToPlaySuppressedAudio); }
    void PlayCoverAudio() { Play(coverClips, coverWeights, oddsToPlayCoverAudio); }
    void PlayReloadAudio() { Play(reloadClips, reloadWeights, oddsToPlayReloadAudio); }

    // The clip a weighted draw r in [0, sum of weights) picks: walking the clips in order taking off
    // each weight, the first at which r drops below 1. A missing weight counts as 1.
    static int PickByWeight(const std::vector<int>& weights, size_t count, int r);
    // The name of the last clip started (for tests and the log).
    const std::string& lastPlayed() const { return lastPlayed_; }

private:
    void Play(const std::vector<std::string>& clips, const std::vector<int>& weights, float odds);
    Ref<AudioSource> source_;
    std::string lastPlayed_;
};

}  // namespace rv
