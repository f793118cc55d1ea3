// The pointer: shown and free, or hidden and held in the window; untouched on touch builds and
// said plainly where a world has no pointer at all.
#include "core/CursorManager.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/PointerCursor.h"
#include "platform/scene/World.h"

namespace rv::test {
namespace {

TEST(CursorManager, ShowsAndHidesThePointer) {
    GameData::ResetToDefaults();
    World world;
    auto* pointer = world.AddSystem<PointerCursor>();
    CursorManager::SetCursor(world, false);
    EXPECT_FALSE(pointer->shown());
    EXPECT_TRUE(pointer->locked());
    CursorManager::SetCursor(world, true);
    EXPECT_TRUE(pointer->shown());
    EXPECT_FALSE(pointer->locked());

    GameData::mobile = true;  // no pointer to hide on a touch screen
    CursorManager::SetCursor(world, false);
    EXPECT_TRUE(pointer->shown());
    GameData::ResetToDefaults();
}

TEST(CursorManager, TheDefaultPictureIsAskedOfThePointerOffTouchBuilds) {
    GameData::ResetToDefaults();
    World world;
    auto* pointer = world.AddSystem<PointerCursor>();
    CursorManager::SetDefaultCursor(world);
    EXPECT_EQ(pointer->defaultImageRequests(), 1);
    GameData::mobile = true;
    CursorManager::SetDefaultCursor(world);
    EXPECT_EQ(pointer->defaultImageRequests(), 1);
    GameData::ResetToDefaults();
}

TEST(CursorManager, WorldWithoutAPointerSaysSo) {
    GameData::ResetToDefaults();
    World world;
    LogCapture log;
    CursorManager::SetCursor(world, false);
    EXPECT_TRUE(log.Contains("[CursorManager] This world has no pointer to show or hide."));
}

}  // namespace
}  // namespace rv::test
