/*
 * Plays a soldier's voice lines, dropping a request when the soldier is muted, still speaking or
 * unlucky in the draw. The public play methods each hand their own clips, weights and odds to
 * Play, which makes these checks, adds up the weights and lets PickByWeight turn a random number
 * into a clip index. The source started last is kept, so that the next request can tell whether
 * the soldier is still speaking.
 */
#include "soldiers/SoundScript.h"

#include "core/AudioManager.h"
#include "core/Scripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(SoundScript);

void SoundScript::DescribeFields(FieldTable& f) {
    f.Add("audioEnabled", &SoundScript::audioEnabled)
        .Add("damagedClips", &SoundScript::damagedClips)
        .Add("dyingClips", &SoundScript::dyingClips)
        .Add("spottedClips", &SoundScript::spottedClips)
        .Add("suppressedClips", &SoundScript::suppressedClips)
        .Add("coverClips", &SoundScript::coverClips)
        .Add("reloadClips", &SoundScript::reloadClips)
        .Add("damagedWeights", &SoundScript::damagedWeights)
        .Add("dyingWeights", &SoundScript::dyingWeights)
        .Add("spottedWeights", &SoundScript::spottedWeights)
        .Add("suppressedWeights", &SoundScript::suppressedWeights)
        .Add("coverWeights", &SoundScript::coverWeights)
        .Add("reloadWeights", &SoundScript::reloadWeights)
        .Add("oddsToPlayDamagedAudio", &SoundScript::oddsToPlayDamagedAudio)
        .Add("oddsToPlayDyingAudio", &SoundScript::oddsToPlayDyingAudio)
        .Add("oddsToPlaySpottedAudio", &SoundScript::oddsToPlaySpottedAudio)
        .Add("oddsToPlaySuppressedAudio", &SoundScript::oddsToPlaySuppressedAudio)
        .Add("oddsToPlayCoverAudio", &SoundScript::oddsToPlayCoverAudio)
        .Add("oddsToPlayReloadAudio", &SoundScript::oddsToPlayReloadAudio);
}

// If r outlasts the weights the last clip is taken, and a count of 0 gives -1, which Play treats
// as nothing to play.
int SoundScript::PickByWeight(const std::vector<int>& weights, size_t count, int r) {
    for (size_t i = 0; i < count; ++i) {
        r -= i < weights.size() ? weights[i] : 1;
        if (r < 1) return static_cast<int>(i);
    }
    return count > 0 ? static_cast<int>(count) - 1 : -1;
}

void SoundScript::Play(const std::vector<std::string>& clips, const std::vector<int>& weights, float odds) {
    if (!audioEnabled || clips.empty()) return;
    // One voice at a time: a request made during a clip is dropped, not queued, and uses up no
    // random number.
    if (AudioSource* s = source_.get(); s && s->isPlaying()) return;
    if (random().Value() >= odds) return;
    int sum = 0;
    // Missing weights count as 1 here just as in PickByWeight; the two must agree, or the draw
    // would not fit the walk.
    for (size_t i = 0; i < clips.size(); ++i) sum += i < weights.size() ? weights[i] : 1;
    if (sum <= 0) return;
    const int pick = PickByWeight(weights, clips.size(), random().Range(0, sum));
    if (pick < 0) return;
    // Recorded before the audio manager is looked up, so the name is set even when there is none
    // to play it.
    lastPlayed_ = clips[static_cast<size_t>(pick)];
    if (auto* audio = Scripts::audioManager.get())
        source_ = Ref<AudioSource>(audio->PlaySFX3D(lastPlayed_, gameObject()));
}

}  // namespace rv
