#pragma once
// The list of promoted games: each configuration that arrives is written to the cache file and,
// 0.2 s later, the list is rebuilt from that file, keeping the entries whose picture is packaged
// with the game and that are not this game itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/HighlyPromotionGameInfo.h"

namespace rv {

class FieldTable;

class PromotionGameManager : public Component {
public:
    static inline Ref<PromotionGameManager> instance;

    // The packaged pictures, one sprite per picture, named after the file without its extension.
    static constexpr const char* kPictureSheet = "Sprites/HighlyPromotionIcon";
    // The packaged configuration the cache starts from.
    static constexpr const char* kPackagedText = "Data/HighlyPromotionLocalJson.txt";
    // This game's store package id: never promoted to its own players.
    static constexpr const char* kOwnPackageId = "com.ravozi.game";

    std::vector<std::string> _highlyLocalTexture2d;
    std::vector<HighlyPromotionGameInfo> _highlyPromotionGameList;
    std::string _highlyJsonTxtName = "HighlyPromotionLocalJson.txt";
    std::string targetFilePath;
    bool _isHighlyPromotionDataDownLoad = false;
    int32_t adsIconIndex = 0;

    static void DescribeFields(FieldTable& f);

    // Writes `aContent` (UTF-8) to the cache file, then rebuilds the list 0.2 s of game time later.
    void ApplyJsonData(bool anIsHighlyPromotion, const std::string& aContent);
    const std::vector<HighlyPromotionGameInfo>& HighlyPromotionGameInfoList() const { return _highlyPromotionGameList; }
    std::vector<HighlyPromotionGameInfo> GetMoreGameIconListWithOutSelf() const;
    // The next game for the promotion icon, in turn; false (and "ON_Promotion_Ads_On" false) when none.
    bool GetIconAdsMessageItem(HighlyPromotionGameInfo& anItem);
    // Reads the cache file (or the packaged text the first time) and fills the list from it.
    void LoadCachedList();
    // Fills the list from a configuration text; false when the text stops the reading.
    bool FillList(const std::string& aText);
    std::string CacheFile() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool EnsureCacheFolder(const char* aLogWhenMade) const;
    void LoadPackagedPictures();
};

}  // namespace rv
