#pragma once
// Stand-ins for the game's flow and services behind the menus, counting what they were asked.
#include <functional>

#include "ui/MenuFlow.h"
#include "ui/MenuServices.h"

namespace rv::test {

class FakeMenuFlow final : public MenuFlow {
public:
    void EndMenu() override { ++endMenus; }
    void ContinueGame() override { ++gamesContinued; }
    void ContinueBattle() override { ++battlesContinued; }
    void BackToShop() override { ++backToShop; }
    void QuitGame() override { ++quits; }
    int endMenus = 0;
    int gamesContinued = 0;
    int battlesContinued = 0;
    int backToShop = 0;
    int quits = 0;
};

class FakeMenuServices final : public MenuServices {
public:
    bool SignedIn() override { return signedIn; }
    void SignInSilently() override { ++signInAttempts; }
    void MenuVisitAdverts() override {
        ++menuVisits;
        if (onMenuVisit) onMenuVisit();
    }
    void OpenRateUs() override { ++rateUsOpened; }
    bool signedIn = false;
    int signInAttempts = 0;
    int menuVisits = 0;
    // What a menu visit does besides being counted (the game runs the advert rules).
    std::function<void()> onMenuVisit;
    int rateUsOpened = 0;
};

}  // namespace rv::test
