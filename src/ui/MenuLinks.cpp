/*
 * Sends menu requests to the installed flow or services object through one helper that tests the
 * pointer first, so an unwired part costs a warning and not a crash.
 */
#include "ui/MenuLinks.h"

#include "platform/core/Log.h"
#include "ui/MenuFlow.h"
#include "ui/MenuServices.h"

namespace rv {

namespace {
template <typename Part, typename CallOnPart>
void Ask(Part* aPart, const char* aWhat, CallOnPart&& aCall) {
    if (aPart) aCall(*aPart);
    else MenuLinks::ReportMissing(aWhat);
}
}  // namespace

void MenuLinks::EndMenu() {
    Ask(flow, "endMenu", [](MenuFlow& f) { f.EndMenu(); });
}

void MenuLinks::ContinueGame() {
    Ask(flow, "continueGame", [](MenuFlow& f) { f.ContinueGame(); });
}

void MenuLinks::ContinueBattle() {
    Ask(flow, "continueBattle", [](MenuFlow& f) { f.ContinueBattle(); });
}

void MenuLinks::BackToShop() {
    Ask(flow, "backToShop", [](MenuFlow& f) { f.BackToShop(); });
}

void MenuLinks::QuitGame() {
    Ask(flow, "quitGame", [](MenuFlow& f) { f.QuitGame(); });
}

void MenuLinks::OpenRateUs() {
    Ask(services, "openRateUs", [](MenuServices& s) { s.OpenRateUs(); });
}

void MenuLinks::MenuVisitAdverts() {
    Ask(services, "menuVisitAdverts", [](MenuServices& s) { s.MenuVisitAdverts(); });
}

void MenuLinks::ReportMissing(const std::string& aWhat) {
    // insert().second is true just for a name not yet in the set, so a button pressed ten times
    // leaves one warning.
    if (reported_.insert(aWhat).second) Log::Warning("MenuLinks", aWhat + " is not connected");
}

void MenuLinks::ResetToDefaults() {
    flow = nullptr;
    services = nullptr;
    // With the names forgotten, a part that is still unset is logged once more.
    reported_.clear();
}

}  // namespace rv
