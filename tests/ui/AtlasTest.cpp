/*
 * Checks sprite lookup by name, first on small test sheets and then on the real ones behind the
 * shared atlas manager. An atlas either loads while being constructed with resources, or is
 * constructed from a path alone and loaded later. Missing sheets and names give a warning and
 * null, while a malformed sheet throws.
 */
#include "ui/Atlas.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "ui/AtlasManager.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

Resources TestSheets() { return Resources({std::string(RAVOZI_TEST_DATA) + "/ui"}); }

TEST(AtlasTest, HoldsEverySpriteOfItsSheetByName) {
    Resources res = TestSheets();
    Atlas atlas(res, "Good");
    ASSERT_TRUE(atlas.loaded());
    // Names keep the order of the sheet and are not sorted, and the sprite list follows the same
    // order.
    EXPECT_EQ(atlas.names(), (std::vector<std::string>{"Dot", "All"}));
    ASSERT_EQ(atlas.sprites().size(), 2u);
    EXPECT_EQ(atlas.sprites()[1]->name, "All");
    const Sprite* dot = atlas.Get("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 4);
    EXPECT_EQ(dot->sheet->path(), "Good");
}

TEST(AtlasTest, MissingNamesAndSheetsWarnAndReturnNull) {
    Resources res = TestSheets();
    // Installed before the atlases are made, so warnings from loading are captured along with
    // those from Get.
    LogCapture log;
    Atlas atlas(res, "Good");
    EXPECT_EQ(atlas.Get("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("[Atlas] failed to get: Nope, returning NULL."));

    Atlas missing(res, "NoSuchSheet");
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(missing.names().empty());
    EXPECT_EQ(missing.Get("Dot"), nullptr);
    EXPECT_TRUE(log.Contains("[Atlas] failed to get: Dot, returning NULL."));
    EXPECT_TRUE(log.Contains("NoSuchSheet not found"));
}

TEST(AtlasTest, ABrokenSheetIsAContentErrorNamingItsFile) {
    Resources res = TestSheets();
    // Nothing is loaded at this point, so the exception comes from Load, inside the try block.
    Atlas atlas("OutOfBounds");
    try {
        atlas.Load(res);
        FAIL() << "a sprite outside its picture was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("OutOfBounds.json"), std::string::npos) << e.what();
    }
    // A failed load must not leave the atlas looking usable.
    EXPECT_FALSE(atlas.loaded());
}

TEST(AtlasManagerTest, LoadsTheEightGeneratedSheets) {
    Resources res(Resources::DefaultRoots());
    // The return value is the number of sheets loaded.
    EXPECT_EQ(AtlasManager::Load(res), 8);
    for (Atlas* atlas : AtlasManager::All()) {
        EXPECT_TRUE(atlas->loaded()) << atlas->sheetPath();
        EXPECT_FALSE(atlas->names().empty()) << atlas->sheetPath();
    }
    // Names the HUD and menus ask each atlas for.
    EXPECT_NE(AtlasManager::vederi2IconsAtlas.Get("AK47"), nullptr);
    EXPECT_NE(AtlasManager::vederi2CrosshairsAtlas.Get("CrosshairSniper"), nullptr);
    EXPECT_NE(AtlasManager::vederi2TargetsAtlas.Get("Enemy2"), nullptr);
    EXPECT_NE(AtlasManager::vederi2MinimapIconsAtlas.Get("MinimapIconTarget"), nullptr);
    EXPECT_EQ(AtlasManager::vederi2IconsAtlas.sheetPath(), "Sprites/Vederi2Icons");

    // Sprites stay valid while the atlas lives; unloading forgets them.
    AtlasManager::Unload();
    // The atlases are shared statics that outlast this test and its local resources, so they are
    // emptied before it ends.
    for (Atlas* atlas : AtlasManager::All()) EXPECT_FALSE(atlas->loaded());
}

}  // namespace
}  // namespace rv
