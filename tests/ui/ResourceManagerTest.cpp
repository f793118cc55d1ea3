/*
 * Checks how numbers, names and enum values become content paths, and what a lookup gives when
 * nothing lies at the path. The fixture points the one shared ResourceManager at a small content
 * folder before each test and detaches it afterwards. Path functions are compared as plain
 * strings, while the getters load through those paths and are checked by the path of the sheet
 * they return. A picture or template that cannot be found comes back as null with a log line. The
 * window table at the end is tested in both directions and needs no content.
 */
#include "ui/ResourceManager.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "ui/UIResourceDefines.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The manager is shared by the whole process, but the content belongs to one test, so each test
// attaches its own res_ and must detach it again.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ResourceManager::GetInstance().SetResources(&res_); }
    // The manager outlives res_, which is destroyed with the fixture, so the pointer is taken back
    // first.
    void TearDown() override { ResourceManager::GetInstance().SetResources(nullptr); }
    // Turns a null sprite into text, so a missing picture shows up as a readable mismatch instead
    // of a crash.
    static std::string PathOf(const Sprite* s) { return s ? s->sheet->path() : "(none)"; }
    Resources res_{{std::string(RAVOZI_TEST_DATA) + "/ui/menus"}};
};

// The valid range is tested at both ends, 1 and 9, and just outside it at 0 and 10, with -3 for
// negative numbers.
TEST_F(ResourceManagerTest, HeadPicturesOutsideOneToNineShowThePlaceholder) {
    ResourceManager& rm = ResourceManager::GetInstance();
    struct Case {
        int n;
        const char* path;
    };
    for (Case c : {Case{1, "HeadSprite/HeadSprites/HeadSprite1"}, Case{9, "HeadSprite/HeadSprites/HeadSprite9"},
                   Case{0, "HeadSprite/UnKnown/Unknown"}, Case{10, "HeadSprite/UnKnown/Unknown"},
                   Case{-3, "HeadSprite/UnKnown/Unknown"}}) {
        EXPECT_EQ(ResourceManager::HeadSpritePath(c.n), c.path) << c.n;
        EXPECT_EQ(PathOf(rm.GetHeadSprite(c.n)), c.path) << c.n;
    }
    // Only 1, 2 and 9 exist in the fixture: the list skips the gaps and keeps number order.
    std::vector<std::string> heads;
    // Absent heads 3 to 8 are left out of the list and not filled with the placeholder, which is
    // kept for numbers out of range.
    for (const Sprite* s : rm.GetHeadSprites()) heads.push_back(PathOf(s));
    EXPECT_EQ(heads, (std::vector<std::string>{"HeadSprite/HeadSprites/HeadSprite1", "HeadSprite/HeadSprites/HeadSprite2",
                                               "HeadSprite/HeadSprites/HeadSprite9"}));
}

TEST_F(ResourceManagerTest, RankBadgesClampToTheFirstThree) {
    // Rank 7 is lowered to 3 and rank 0 raised to 1. Rank 2 is compared only as a path here,
    // because this content has no picture for it.
    ResourceManager& rm = ResourceManager::GetInstance();
    EXPECT_EQ(PathOf(rm.GetLeaderBoardRankIMg(7)), "LeaderBoard/Rank/Rank3");
    EXPECT_EQ(PathOf(rm.GetLeaderBoardRankIMg(0)), "LeaderBoard/Rank/Rank1");
    EXPECT_EQ(ResourceManager::LeaderBoardRankPath(2), "LeaderBoard/Rank/Rank2");
    EXPECT_EQ(ResourceManager::LeaderBoardTitlePath(LeaderBoardType::Kill), "LeaderBoard/LeaderBoardTitleImg/Kill");
    // The high-score title uses the picture named HeadShot, so the file name cannot be derived
    // from the enum name.
    EXPECT_EQ(ResourceManager::LeaderBoardTitlePath(LeaderBoardType::HighScore), "LeaderBoard/LeaderBoardTitleImg/HeadShot");
    EXPECT_EQ(ResourceManager::MenuShopSpritePath(true), "MenuPlaneThings/ShopSelected");
    EXPECT_EQ(ResourceManager::SkyMaterialName("Sunset"), "Game/Sky/Sunset");
}

TEST_F(ResourceManagerTest, MissingContentIsNullAndLoggedOnce) {
    ResourceManager& rm = ResourceManager::GetInstance();
    // The capture has to start before the first lookup, since a missing picture is reported only
    // that time. The second call still returns null but adds no line.
    LogCapture log;
    EXPECT_EQ(rm.GetLeaderBoardRankIMg(2), nullptr);
    EXPECT_EQ(rm.GetLeaderBoardRankIMg(2), nullptr);
    EXPECT_EQ(log.Count("[ResourceManager] No picture at LeaderBoard/Rank/Rank2."), 1);
    EXPECT_EQ(rm.GetLeaderBoardTitleImg(LeaderBoardType::Null), nullptr);
    EXPECT_EQ(rm.GetEnemyTemplate("Nobody"), nullptr);
    EXPECT_TRUE(log.Contains("[ResourceManager] No template at Game/Enemy/Nobody."));
    // Names from outside cannot walk out of the content folder.
    EXPECT_EQ(rm.GetCountryFlag("../../HeadSprite/UnKnown/Unknown"), nullptr);
    // Both names point with .. at content that other tests here load, and null is the expected
    // answer all the same.
    EXPECT_EQ(rm.GetPickUpWeapon("../Particle/BloodFX"), nullptr);
}

TEST_F(ResourceManagerTest, TemplatesComeFromTheirFolders) {
    std::shared_ptr<const Template> blood = ResourceManager::GetInstance().GetBloodFX();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->path, "Game/Particle/BloodFX");
}

TEST(UIResourceDefinesTest, EveryWindowTypeMapsToItsOwnName) {
    const std::vector<std::pair<UIType, const char*>> table{
        {UIType::StartGame, "StartGame"}, {UIType::GameMenu, "GameMenu"},     {UIType::Loading, "Loading"},
        {UIType::MapChoosePlane, "MapChoosePlane"}, {UIType::ShopPlane, "ShopPlane"}, {UIType::Setting, "Setting"},
        {UIType::MoreGame, "MoreGame"},   {UIType::LeaderBoard, "LeaderBoard"}, {UIType::SelfProfile, "SelfProfile"}};
    // Each row is checked both ways, so a type that shared its name with another would fail in one
    // direction.
    for (auto [type, name] : table) {
        EXPECT_EQ(UIResourceDefines::Path(type), std::string("UIInterface/") + name);
        EXPECT_EQ(UIResourceDefines::FromName(name), type);
    }
    EXPECT_EQ(UIResourceDefines::Path(UIType::UnKnown), std::nullopt);
    // A number outside the enum is handled like UnKnown and has no path. In the other direction a
    // name that is not in the table gives UnKnown, so that value never leads back to a path.
    EXPECT_EQ(UIResourceDefines::Path(static_cast<UIType>(42)), std::nullopt);
    EXPECT_EQ(UIResourceDefines::FromName("Nothing"), UIType::UnKnown);
}

}  // namespace
}  // namespace rv
