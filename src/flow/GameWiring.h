#pragma once
// Installs the answers to the interfaces the lower layers own (MissionLinks, CharacterLinks,
// VehicleLinks, InterfaceLinks, MenuLinks, the managers' slots). Done once at boot; every answer
// reaches its receiver through the Scripts registry at call time, so a receiver that is gone reads
// as absent.
namespace rv {

class GameWiring {
public:
    GameWiring() = delete;
    static void Connect();
    // Banners, interstitials, rewarded videos and analytics of every screen.
    static void ConnectAdverts();
};

}  // namespace rv
