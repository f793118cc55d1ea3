#pragma once
// The eight sprite atlases the interface draws from, loaded together when the interface is
// created and kept for the whole run.
#include <array>

#include "ui/Atlas.h"

namespace rv {

class Resources;

class AtlasManager {
public:
    AtlasManager() = delete;

    static inline Atlas vederi2IconsAtlas{"Sprites/Vederi2Icons"};
    static inline Atlas vederi2InterfaceAtlas{"Sprites/Vederi2Interface"};
    static inline Atlas vederi2OptionsAtlas{"Sprites/Vederi2Options"};
    static inline Atlas vederi2TargetsAtlas{"Sprites/Vederi2Targets"};
    static inline Atlas vederi2CrosshairsAtlas{"Sprites/Vederi2Crosshairs"};
    static inline Atlas vederi2AchievementsAtlas{"Sprites/Vederi2Achievements"};
    static inline Atlas vederi2ShopItemsAtlas{"Sprites/Vederi2ShopItems"};
    static inline Atlas vederi2MinimapIconsAtlas{"Sprites/Vederi2MinimapIcons"};

    // Loads all eight; a sheet loaded before is read again. Returns how many were found (each
    // missing one is logged). A broken sheet throws ContentError naming its file.
    static int Load(const Resources& resources);
    static void Unload();
    static std::array<Atlas*, 8> All();
};

}  // namespace rv
