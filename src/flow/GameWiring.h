#pragma once
// Connects the cross-subsystem links (CharacterLinks, MissionLinks, the pick-up and character
// managers' hooks) to the parts that answer them. Done once at boot; every connection reaches its
// receiver through the Scripts registry at call time, so a receiver that is gone reads as absent.
namespace rv {

class GameWiring {
public:
    GameWiring() = delete;
    static void Connect();
    // Banners, interstitials, rewarded videos and analytics of every screen.
    static void ConnectAdverts();
};

}  // namespace rv
