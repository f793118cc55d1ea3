#pragma once
// The main menu over the 3D menu set: the opening reveal (long on the first visit of a launch,
// short later), the player card, the reminder dots of the daily reward and the lucky draw, and
// the sound icon of the options row. Its buttons go through the interface's command table.
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace rv {

class FieldTable;
class Image;
class WallClock;
class PreferenceStore;

class MenuPanel : public Component {
public:
    // The hero preview, made on the stage when the menu first shows in a visit.
    std::string previewTemplate = "Menu/MenuChangePlayer";

    static void DescribeFields(FieldTable& f);

    // Shown while "Day1Bonus" is missing (a first visit) or some day's reward can be collected.
    static bool DailyRewardDotShown(const PreferenceStore& aStore, int64_t aNow);
    // Shown while today's free draw of the prize wheel is still there.
    static bool LuckDrawDotShown(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);
    // The sound icon reads "off" when everything is muted or both effects and music are off.
    static bool SoundOff() ;

    // At most one silent sign-in per launch, when the game service is there and signed out.
    static void TrySilentSignIn();
    static void ResetSignInAttempt() { signInTried_ = false; }

    // Ends the long opening at once, as the short one would leave the menu.
    void SkipMenuPanelSequence();
    static constexpr int32_t kVideoRewardCash = 6000;
    // The video-reward button: a watched video adds kVideoRewardCash through the cash counter.
    void OnClickVideoReward();
    bool revealRunning() const { return revealing_; }

    // Player card, reminder dots and the button scale for the current screen.
    void Refresh();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    Sequence LongReveal();
    void ShortReveal();
    Sequence MenuCameraNextFrame();
    void ShowMenu(bool aLaterVisit);
    // The pad and key moves of the medals and shop buttons.
    void SetNavigation();
    static void Shake(float anIntensity);
    void EnsurePreview();
    SequenceHandle reveal_{};
    bool revealing_ = false;
    EventManager::ListenerId selfInfoListener_ = 0;
    static inline bool signInTried_ = false;
};

}  // namespace rv
