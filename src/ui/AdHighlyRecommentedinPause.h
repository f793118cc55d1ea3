#pragma once
// The pause menu's small recommended-game card: each time the pause menu opens it shows one
// promoted game chosen by weight; its buttons ("Image_Appset", "Button_DownLoadset", through the
// interface's commands) open that game's store page.
#include "platform/scene/Component.h"
#include "services/HighlyPromotionGameInfo.h"

namespace rv {

class AdHighlyRecommentedinPause : public Component {
public:
    HighlyPromotionGameInfo adhrm;
    bool hasEntry = false;

    void ShowAdHighlyRecommented();
    void HideAdHighlyRecommented();
    void OnClickOpenBtn();

protected:
    void OnEnable() override;
};

}  // namespace rv
