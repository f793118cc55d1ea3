/*
 * Loads and unloads the shared atlases by walking one list of pointers to them, so an atlas left
 * out of that list is neither loaded nor released.
 */
#include "ui/AtlasManager.h"

namespace rv {

std::array<Atlas*, 8> AtlasManager::All() {
    return {&vederi2IconsAtlas,     &vederi2InterfaceAtlas,    &vederi2OptionsAtlas,   &vederi2TargetsAtlas,
            &vederi2CrosshairsAtlas, &vederi2AchievementsAtlas, &vederi2ShopItemsAtlas, &vederi2MinimapIconsAtlas};
}

int AtlasManager::Load(const Resources& resources) {
    int found = 0;
    for (Atlas* atlas : All()) found += atlas->Load(resources) ? 1 : 0;
    return found;
}

void AtlasManager::Unload() {
    for (Atlas* atlas : All()) atlas->Unload();
}

}  // namespace rv
