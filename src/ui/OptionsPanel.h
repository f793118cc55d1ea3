#pragma once
// The small option buttons beside the menu and the pause screen (sound, full screen, quality,
// settings): their icons follow the settings in force every frame. The row sits above every panel,
// so it stands aside while the menu's recommended-game card is up, which it would otherwise cover
// and let presses through.
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class OptionsPanel : public Component {
public:
    // The sprite of the quality icon for a quality name; null for a name it has none for.
    static const char* QualitySprite(const std::string& aQuality);

    void Awake() override;
    void Update() override;

    // Whether the menu's recommended-game card is on screen.
    static bool RecommendedCardShown();

private:
    void ShowButtons(bool aShown);
    bool buttonsShown_ = true;
};

}  // namespace rv
