/*
 * Turns names and numbers into resource paths and loads the picture or template behind them.
 * Pictures go through LoadSprite, which keeps each sheet, or the fact that it is missing, under
 * its path; templates go through LoadTemplate, which stores nothing here. The sprites returned
 * come from the kept sheets, so they must not be used after SetResources switches the source.
 * Loads made before a source is set give null, and those failures are forgotten once one arrives.
 */
#include "ui/ResourceManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TemplateParser.h"

namespace rv {

namespace {

constexpr const char* kClass = "ResourceManager";
const std::string kHeadSpriteFolder = "HeadSprite/";

}  // namespace

ResourceManager& ResourceManager::GetInstance() {
    static ResourceManager instance;
    return instance;
}

void ResourceManager::SetResources(Resources* resources) {
    // Setting the same source again must not clear the cache, since sprites already handed out
    // come from its sheets.
    if (resources == resources_) return;
    resources_ = resources;
    // Known-missing entries and past warnings go as well, so the new source is searched and
    // reported on afresh.
    pictures_.clear();
    reported_.clear();
}

std::string ResourceManager::HeadSpritePath(int n) {
    // 3 gives "HeadSprite/HeadSprites/HeadSprite3", while 0 or 10 falls through to the
    // placeholder.
    if (n >= 1 && n <= kHeadSpriteCount) return kHeadSpriteFolder + "HeadSprites/HeadSprite" + std::to_string(n);
    return kHeadSpriteFolder + "UnKnown/Unknown";
}

std::string ResourceManager::LeaderBoardRankPath(int rank) {
    // Rank 0 uses the badge of 1, and rank 12 the badge of 3.
    return "LeaderBoard/Rank/Rank" + std::to_string(std::clamp(rank, 1, 3));
}

std::string ResourceManager::LeaderBoardTitlePath(LeaderBoardType type) {
    switch (type) {
        case LeaderBoardType::Kill: return "LeaderBoard/LeaderBoardTitleImg/Kill";
        case LeaderBoardType::HighScore: return "LeaderBoard/LeaderBoardTitleImg/HeadShot";
        // Leads to the empty path, which GetLeaderBoardTitleImg takes as having no title.
        case LeaderBoardType::Null: break;
    }
    return "";
}

std::string ResourceManager::MenuShopSpritePath(bool selected) {
    return std::string("MenuPlaneThings/") + (selected ? "ShopSelected" : "ShopNormal");
}

std::string ResourceManager::CountryFlagPath(const std::string& countryCode) { return "CountryCodeIcon/" + countryCode; }

std::string ResourceManager::SkyMaterialName(const std::string& sky) { return "Game/Sky/" + sky; }

void ResourceManager::ReportMissing(const std::string& what, const std::string& path) {
    // insert reports whether the key was new, which limits the log to one line per path. The kind
    // is part of the key, so a picture and a template missing at the same path are both reported.
    if (reported_.insert(what + path).second) Log::Warning(kClass, Str("No ", what, " at ", path, "."));
}

const Sprite* ResourceManager::LoadSprite(const std::string& path) {
    auto it = pictures_.find(path);
    // Tests for an entry, not for a sheet: a null sheet is a remembered failure and isn't looked
    // for again.
    if (it == pictures_.end()) {
        std::unique_ptr<SpriteSheet> sheet;
        // Country codes and other names come from outside; a path that leaves the content
        // folders is refused like a missing picture.
        if (resources_ && Resources::IsSafePath(path)) sheet = SpriteSheet::Load(*resources_, path);
        it = pictures_.emplace(path, std::move(sheet)).first;
    }
    const SpriteSheet* sheet = it->second.get();
    const Sprite* sprite = nullptr;
    if (sheet) {
        sprite = sheet->Find("");
        // A sheet without an unnamed sprite offers the first name it lists; one with no names at
        // all is treated as a missing picture.
        if (!sprite) {
            std::vector<std::string> names = sheet->Names();
            if (!names.empty()) sprite = sheet->Find(names.front());
        }
    }
    if (!sprite) ReportMissing("picture", path);
    return sprite;
}

std::shared_ptr<const Template> ResourceManager::LoadTemplate(const std::string& path) {
    // The file is looked up before loading so that absence gives null, while an error inside an
    // existing template still reaches the caller from the load below. The source is tested first
    // because Resolve is called through it.
    if (!resources_ || !Resources::IsSafePath(path) || !resources_->Resolve(TemplateParser::TemplateFileFor(path))) {
        ReportMissing("template", path);
        return nullptr;
    }
    return resources_->LoadTemplate(path);
}

const Sprite* ResourceManager::GetHeadSprite(int n) { return LoadSprite(HeadSpritePath(n)); }

std::vector<const Sprite*> ResourceManager::GetHeadSprites() {
    std::vector<const Sprite*> heads;
    // Missing pictures are skipped, so positions don't match head numbers: without head 2, element
    // 1 is head 3.
    for (int n = 1; n <= kHeadSpriteCount; ++n)
        if (const Sprite* s = GetHeadSprite(n)) heads.push_back(s);
    return heads;
}

const Sprite* ResourceManager::GetLeaderBoardRankIMg(int rank) { return LoadSprite(LeaderBoardRankPath(rank)); }

const Sprite* ResourceManager::GetLeaderBoardTitleImg(LeaderBoardType type) {
    std::string path = LeaderBoardTitlePath(type);
    // Returns before LoadSprite, so the empty path never enters the cache. Unlike a missing
    // picture, this is logged on every call.
    if (path.empty()) {
        Log::Warning(kClass, "No leaderboard title for the Null board.");
        return nullptr;
    }
    return LoadSprite(path);
}

const Sprite* ResourceManager::GetMenuShopSprite(bool selected) { return LoadSprite(MenuShopSpritePath(selected)); }

const Sprite* ResourceManager::GetCountryFlag(const std::string& countryCode) { return LoadSprite(CountryFlagPath(countryCode)); }

// The name goes into the path as given; the path test in LoadTemplate decides whether it is
// accepted.
std::shared_ptr<const Template> ResourceManager::GetEnemyTemplate(const std::string& name) { return LoadTemplate("Game/Enemy/" + name); }
std::shared_ptr<const Template> ResourceManager::GetBloodFX() { return LoadTemplate("Game/Particle/BloodFX"); }
std::shared_ptr<const Template> ResourceManager::GetBulletHitGround() { return LoadTemplate("Game/Particle/BulletHitGround"); }
std::shared_ptr<const Template> ResourceManager::GetBulletHitGroundShotGun() {
    return LoadTemplate("Game/Particle/BulletHitGround_ShotGun");
}
std::shared_ptr<const Template> ResourceManager::GetMapToggle() { return LoadTemplate("UIInterface/Toggle_Map"); }
std::shared_ptr<const Template> ResourceManager::GetPickUpWeapon(const std::string& name) { return LoadTemplate("Game/PickUpWeapons/" + name); }
std::shared_ptr<const Template> ResourceManager::GetTips() { return LoadTemplate("UIInterface/Common/Tips"); }
std::shared_ptr<const Template> ResourceManager::GetWindowPanel() { return LoadTemplate("UIInterface/Common/UIWindowPanel"); }

}  // namespace rv
