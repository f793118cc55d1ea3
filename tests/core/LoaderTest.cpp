// Templates met in play: a missing one and a broken one both give nothing, and a broken one is
// told once with its file, instead of stopping the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

TEST(Loader, ABrokenTemplateMetInPlayIsToldOnceAndGivesNothing) {
    TempFolder folder("loader");
    std::filesystem::create_directories(folder.File("Prefabs/Effects"));
    std::ofstream(folder.File("Prefabs/Effects/Good_Prefab.json")) << R"({"name": "Good"})";
    std::ofstream(folder.File("Prefabs/Effects/Broken_Prefab.json")) << "{\n  \"name\": \"Broken\",\n  \"layer\": 1e400\n}";
    Resources resources({folder.path()});
    World world;
    world.SetResources(&resources);
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    SceneObject* good = Loader::LoadTemplate(world, "Effects/Good_Prefab");
    SceneObject* broken1 = Loader::LoadTemplate(world, "Effects/Broken_Prefab");
    SceneObject* broken2 = Loader::LoadTemplate(world, "Effects/Broken_Prefab");
    SceneObject* missing = Loader::LoadTemplate(world, "Effects/Missing_Prefab");
    Log::RemoveSink(sink);
    EXPECT_NE(good, nullptr);
    EXPECT_EQ(broken1, nullptr);
    EXPECT_EQ(broken2, nullptr);
    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Effects/Broken_Prefab.json: line 3"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace rv
