#pragma once
// The services the menus use that live outside the interface: the game service account, the
// adverts of a menu visit and the rate-us dialog. Set by the game's wiring.
namespace rv {

class MenuServices {
public:
    virtual ~MenuServices() = default;

    // Whether the player is signed in to the game service, and a silent sign-in that loads the
    // cloud copy afterwards.
    virtual bool SignedIn() = 0;
    virtual void SignInSilently() = 0;
    // The promotion and interstitial rules of a later menu visit.
    virtual void MenuVisitAdverts() = 0;
    virtual void OpenRateUs() = 0;
};

}  // namespace rv
