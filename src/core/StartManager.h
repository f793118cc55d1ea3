#pragma once
// The part of the persistent boot object that the menus and panels read: the play counters of
// the run and the check that the boot object is there. Its behaviour (StartUpCode) belongs to the
// game's flow, above every panel.
#include "platform/scene/Component.h"

namespace rv {

class StartManager : public Component {
public:
    static constexpr const char* kBootObjectName = "StartUp";

    int alreadyPlayTimes = 0;
    int showVideoGunPlaneTimes = 3;
    // The recommended-game panel is still to be shown once in this run (set by the promotion
    // configuration, cleared by its first showing).
    bool isFirstAppShowHighRecommented = false;
    // Set at the first menu visit of a run: that visit shows no advert.
    bool isShowAdsFromSettlement = false;

    // For the level, loader and interface components: when the boot object is missing, logs
    // "[className] Switching to StartUp scene!", asks for "StartUp" and returns true.
    static bool SwitchToStartUpIfMissing(Component& component, const char* className);
};

}  // namespace rv
