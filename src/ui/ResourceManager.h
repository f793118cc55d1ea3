#pragma once
// The content the menus load by path: head pictures, leaderboard badges and titles, shop button
// sprites, country flags, and the templates of enemies, effects, pick-up weapons and common
// windows. Pictures are read once and kept; a missing one is logged once and read as null.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"
#include "progress/LeaderBoardType.h"

namespace rv {

class Resources;
class Template;

class ResourceManager {
public:
    static constexpr int kHeadSpriteCount = 9;

    // The one instance, created on first use.
    static ResourceManager& GetInstance();

    // Where everything is read from. Changing it (or null) forgets what was read; the owner of the
    // resources clears it before they go.
    void SetResources(Resources* resources);
    Resources* resources() const { return resources_; }

    // Resource paths of the pictures, for anything that wants to show them itself.
    static std::string HeadSpritePath(int n);
    static std::string LeaderBoardRankPath(int rank);
    static std::string LeaderBoardTitlePath(LeaderBoardType type);
    static std::string MenuShopSpritePath(bool selected);
    static std::string CountryFlagPath(const std::string& countryCode);
    // The shared material name of a sky ("Game/Sky/<name>", i.e. Materials/Game/Sky/<name>.json).
    static std::string SkyMaterialName(const std::string& sky);

    // Head picture n (1 ... 9); any other n gives the placeholder head.
    const Sprite* GetHeadSprite(int n);
    // Every head picture that exists, in number order.
    std::vector<const Sprite*> GetHeadSprites();
    // The badge of a leaderboard position, clamped to 1 ... 3.
    const Sprite* GetLeaderBoardRankIMg(int rank);
    // "Kill" for the kill board, "HeadShot" for the high-score board; null for Null.
    const Sprite* GetLeaderBoardTitleImg(LeaderBoardType type);
    const Sprite* GetMenuShopSprite(bool selected);
    const Sprite* GetCountryFlag(const std::string& countryCode);

    // Templates; null (logged once) when missing. A broken template throws ContentError.
    std::shared_ptr<const Template> GetEnemyTemplate(const std::string& name);
    std::shared_ptr<const Template> GetBloodFX();
    std::shared_ptr<const Template> GetBulletHitGround();
    std::shared_ptr<const Template> GetBulletHitGroundShotGun();
    std::shared_ptr<const Template> GetMapToggle();
    std::shared_ptr<const Template> GetPickUpWeapon(const std::string& name);
    std::shared_ptr<const Template> GetTips();
    std::shared_ptr<const Template> GetWindowPanel();

    // Any picture by resource path (a single image, or a sheet's first sprite).
    const Sprite* LoadSprite(const std::string& path);
    std::shared_ptr<const Template> LoadTemplate(const std::string& path);

private:
    ResourceManager() = default;
    void ReportMissing(const std::string& what, const std::string& path);

    Resources* resources_ = nullptr;
    std::map<std::string, std::unique_ptr<SpriteSheet>> pictures_;  // null: known to be missing
    std::set<std::string> reported_;
};

}  // namespace rv
