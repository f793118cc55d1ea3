#pragma once
// The menu's promotion icon: cycles through the promoted games every 5 s with a pop-in and a
// sparkle, hidden while there is none; a tap opens the more-games page.
#include "core/EventManager.h"
#include "platform/scene/Component.h"
#include "services/HighlyPromotionGameInfo.h"

namespace rv {

class AdsPromotionIcon : public Component {
public:
    // The promotion icon of the loaded interface, or null.
    static AdsPromotionIcon* Current();
    static constexpr float kPopSeconds = 0.3f;

    HighlyPromotionGameInfo _adsMessageItem;
    bool hasItem = false;
    float _updateSpakeTime = 5.0f;
    float _nextUpdateTime = 0.0f;
    bool _isStartTiming = false;

    void UpdateShowMessage();
    void ChangeSprite();
    void OnClickIconBtn();
    bool iconShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetShown(bool aShown);
    EventManager::ListenerId listener_ = 0;
    float popTime_ = -1.0f;
};

}  // namespace rv
