#include "ui/MenuLinks.h"

#include "platform/core/Log.h"

namespace rv {

void MenuLinks::Call(const std::function<void()>& link, const std::string& aWhat) {
    if (link)
        link();
    else
        ReportMissing(aWhat);
}

void MenuLinks::ReportMissing(const std::string& aWhat) {
    if (reported_.insert(aWhat).second) Log::Warning("MenuLinks", aWhat + " is not connected");
}

void MenuLinks::ResetToDefaults() {
    endMenu = nullptr;
    continueGame = nullptr;
    continueBattle = nullptr;
    quitGame = nullptr;
    backToShop = nullptr;
    openRateUs = nullptr;
    menuVisitAdverts = nullptr;
    signedIn = nullptr;
    signInSilently = nullptr;
    battleKills = nullptr;
    battleHeadShots = nullptr;
    reported_.clear();
}

}  // namespace rv
