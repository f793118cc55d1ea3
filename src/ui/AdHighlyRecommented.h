#pragma once
// The recommended-game panel over the main menu: shows one promoted game chosen by weight, after
// every few finished plays (the configured interval) and once per run at the first chance when the
// configuration asks for it; it leads to the more-games page. Also holds the menu's advert rules.
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/scene/Component.h"
#include "services/HighlyPromotionGameInfo.h"

namespace rv {

class AdHighlyRecommented : public Component {
public:
    // The advert panel of the loaded interface, or null.
    static AdHighlyRecommented* Current();
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr float kPulseSeconds = 0.5f;

    HighlyPromotionGameInfo adhrm;
    bool hasEntry = false;

    // Shows the panel when the plays of this run reached the interval (counting again from 0),
    // else shows it when `isNoCheckPlayTimes`, else hides it. Nothing without promoted games.
    void CheckIsShowAdHighlyRecommented(bool isNoCheckPlayTimes);
    void ShowAdHighlyRecommented();
    void HideAdHighlyRecommented();
    void OnClickOpenBtn();
    bool bodyShown() const;

    // The weighted choice over `aList` (weights <= 0 never chosen); -1 when nothing can be chosen.
    static int GetShowIndex(World& aWorld, const std::vector<HighlyPromotionGameInfo>& aList);
    // The menu's rules each time it is revealed: the first-show rule, no advert on the first visit
    // of a run, then an interstitial (when one is ready) followed by the panel check.
    static void MenuVisit();
    // The first-show rule: once per run, as soon as a promoted game is known.
    static void FirstShowRule();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SceneObject* Part(const char* aPath) const;
    bool pulsing_ = false;
    float pulseTime_ = 0.0f;
    EventManager::ListenerId listener_ = 0;
};

}  // namespace rv
