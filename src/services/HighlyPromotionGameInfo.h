#pragma once
// One promoted game of the cross-promotion list: its name, store package id, picture and weight.
#include <cstdint>
#include <string>

namespace rv {

struct HighlyPromotionGameInfo {
    // The game's picture: a sprite of the packaged sheet PromotionGameManager::kPictureSheet.
    std::string highlyGameIconTexture;
    std::string gameName;
    std::string highlyGamePackageId;
    // The picture's file name, with its 4-character extension.
    std::string textureName;
    int32_t showWeight = 0;
};

}  // namespace rv
