#pragma once
// The calls the menus and end panels make into parts that live elsewhere (interface flow, rate-us
// dialog, adverts of a menu visit, battle results). The wiring fills them at boot; an empty entry
// is skipped and logged once, so a part that is not there yet shows in the log, never faked.
#include <functional>
#include <set>
#include <string>

namespace rv {

class MenuLinks {
public:
    MenuLinks() = delete;

    // --- interface flow --------------------------------------------------------------------------
    static inline std::function<void()> endMenu;         // menu -> the mission GameData.mission
    static inline std::function<void()> continueGame;    // skip straight into the next story mission
    static inline std::function<void()> continueBattle;  // skip straight into the mode choice
    static inline std::function<void()> backToShop;
    static inline std::function<void()> quitGame;  // leave the level for the menu

    // --- services (banners and rewarded videos go through InterfaceLinks) -----------------------------
    static inline std::function<void()> openRateUs;
    // The promotion and interstitial rules of a later menu visit.
    static inline std::function<void()> menuVisitAdverts;
    // The game service: whether the player is signed in, and a silent sign-in that loads the
    // cloud copy afterwards. Unset means the platform has no game service.
    static inline std::function<bool()> signedIn;
    static inline std::function<void()> signInSilently;

    // --- battle mode ---------------------------------------------------------------------------------
    // Kills and head shots of the battle that just ended.
    static inline std::function<int()> battleKills;
    static inline std::function<int()> battleHeadShots;

    // Runs `link` when set; otherwise logs "[MenuLinks] <what> is not connected" once.
    static void Call(const std::function<void()>& link, const std::string& aWhat);
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
