#pragma once
// The parts the menus and end panels call that live elsewhere, behind interfaces the interface
// owns: the game's flow between screens, and the services of a menu. The wiring installs them at
// boot; a part that is not there is skipped and logged once, so it shows in the log, never faked.
#include <set>
#include <string>

namespace rv {

class MenuFlow;
class MenuServices;

class MenuLinks {
public:
    MenuLinks() = delete;

    static inline MenuFlow* flow = nullptr;
    // Unset means the platform has no services: no sign-in is tried.
    static inline MenuServices* services = nullptr;

    // Each goes to its part; otherwise logs "[MenuLinks] <what> is not connected" once.
    static void EndMenu();
    static void ContinueGame();
    static void ContinueBattle();
    static void BackToShop();
    static void QuitGame();
    static void OpenRateUs();
    static void MenuVisitAdverts();

    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
