#pragma once
// Draws the game's own adverts for the advertising service: the banner strip at the top, the
// interstitial card (closed by the player, or by itself after a few seconds) and the rewarded
// clip, a short full-screen run through the game's features that can be skipped once a few seconds
// have passed and counts as watched only when it plays to its end. It lives on its own canvas
// above every panel, on the persistent boot object, and runs in real time (pauses do not stop it).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/math/Color.h"
#include "platform/services/AdService.h"

namespace rv {

class AdvertScreen : public Component {
public:
    static constexpr float kSceneSeconds = 3.0f;
    static constexpr float kSkippableAfter = 5.0f;
    static constexpr float kCardSeconds = 6.0f;
    static constexpr const char* kPictures = "Sprites/AdvertClip";

    struct Scene {
        std::string caption;
        std::string picture;  // a sprite of kPictures
        Color background;
    };
    static const std::vector<Scene>& ClipScenes();
    static float ClipSeconds() { return kSceneSeconds * static_cast<float>(ClipScenes().size()); }

    void ShowBannerStrip(bool aShown);
    void PlayClip(std::function<void(AdService::Outcome)> anAnswer);
    void ShowCard(std::function<void(AdService::Outcome)> anAnswer);
    // The skip button: ends the clip early (not watched); nothing before it may be skipped.
    void Skip();
    void CloseCard();

    bool clipPlaying() const { return clipPlaying_; }
    bool cardShown() const { return cardShown_; }
    bool bannerShown() const { return bannerShown_; }
    float clipTime() const { return clipTime_; }
    bool skippable() const { return clipTime_ >= kSkippableAfter; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(AdService::Outcome anOutcome);
    void HoldGame();
    void ReleaseGame();
    void ShowScene(size_t anIndex);
    void Refresh();
    SceneObject* Part(const char* aPath) const;

    std::function<void(AdService::Outcome)> answer_;
    bool clipPlaying_ = false;
    bool cardShown_ = false;
    bool bannerShown_ = false;
    float clipTime_ = 0.0f;
    float cardTime_ = 0.0f;
    size_t scene_ = static_cast<size_t>(-1);
    AdService* service_ = nullptr;
    // The time scale the game had when a full-screen advert covered it; negative while none does.
    float heldTimeScale_ = -1.0f;
};

}  // namespace rv
