// Templates met in play: a missing one and a broken one both give nothing, and a broken one is
// told once with its file, instead of stopping the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Loader.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// Loads the broken template twice and a missing one once. A single error line in total shows that
// the second try is silent and that a missing template is not logged as an error.
TEST(Loader, ABrokenTemplateMetInPlayIsToldOnceAndGivesNothing) {
    TempFolder folder("loader");
    std::filesystem::create_directories(folder.File("Prefabs/Effects"));
    std::ofstream(folder.File("Prefabs/Effects/Good_Prefab.json")) << R"({"name": "Good"})";
    // 1e400 is too large for a double. It stands on the third line of the file, the line the error
    // has to name.
    std::ofstream(folder.File("Prefabs/Effects/Broken_Prefab.json")) << "{\n  \"name\": \"Broken\",\n  \"layer\": 1e400\n}";
    Resources resources({folder.path()});
    World world;
    world.SetResources(&resources);
    std::vector<std::string> errors;
    // The sink keeps error lines only and holds a reference to the local vector, so it has to be
    // removed before the vector goes away.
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
    // Stops the test when the count is off, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Effects/Broken_Prefab.json: line 3"), std::string::npos) << errors[0];
}

// Materials, textures, physics materials and resources of any kind by path: each is what the
// facility that owns the kind gives for the same file, and nothing when it is missing.
class LoaderKindsTest : public ::testing::Test {
protected:
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before anything is loaded.
    void SetUp() override {
        std::filesystem::create_directories(folder_.File("Materials/Effects"));
        std::filesystem::create_directories(folder_.File("PhysicMaterials"));
        std::filesystem::create_directories(folder_.File("Prefabs/Effects"));
        std::ofstream(folder_.File("Materials/Effects/Red.json")) << R"({"color": [1, 0, 0]})";
        std::ofstream(folder_.File("PhysicMaterials/Ice.json")) << R"({"dynamicFriction": 0.05, "staticFriction": 0.1,
            "bounciness": 0.2, "frictionCombine": "Minimum"})";
        // A bounciness of 1.5 lies outside the range 0 to 1, so this file is valid JSON but is
        // refused as a physics material.
        std::ofstream(folder_.File("PhysicMaterials/Rubber.json")) << "{\n  \"bounciness\": 1.5\n}";
        std::ofstream(folder_.File("Prefabs/Effects/Good_Prefab.json")) << R"({"name": "Good"})";
        std::ofstream(folder_.File("Notes.txt")) << "hello";
        world_.SetResources(&resources_);
        render_ = world_.AddSystem<RenderSystem>(world_, std::make_unique<NullRenderer>(64, 64));
    }
    // The order of the members matters: resources_ takes the path of folder_ when it is built, and
    // the world, which uses the resources, is destroyed before them.
    TempFolder folder_{"loader-kinds"};
    // The generated folder is the second root. The sky texture comes from there, since the
    // temporary folder holds no textures.
    Resources resources_{{folder_.path(), RAVOZI_GENERATED_DIR}};
    World world_;
    RenderSystem* render_ = nullptr;
};

TEST_F(LoaderKindsTest, EachKindIsWhatItsFacilityGives) {
    std::shared_ptr<Material> red = Loader::LoadMaterial(world_, "Effects/Red");
    ASSERT_NE(red, nullptr);
    // Equal pointers mean that both calls give the one material object, not two copies read from
    // the same file.
    EXPECT_EQ(red, render_->LoadMaterial("Effects/Red"));
    EXPECT_FLOAT_EQ(red->color.g, 0.0f);

    const uint32_t sky = Loader::LoadTexture(world_, "World/SkyboxDay_Texture");
    EXPECT_NE(sky, 0u);
    // The loader adds the Textures folder and the .png ending that the render system wants spelled
    // out. A path that already has the ending gives the same texture.
    EXPECT_EQ(sky, render_->LoadTexture("Textures/World/SkyboxDay_Texture.png"));
    EXPECT_EQ(Loader::LoadTexture(world_, "World/SkyboxDay_Texture.png"), sky);

    std::optional<PhysicMaterial> ice = Loader::LoadPhysicMaterial(world_, "Ice");
    ASSERT_TRUE(ice);
    EXPECT_FLOAT_EQ(ice->dynamicFriction, 0.05f);
    EXPECT_FLOAT_EQ(ice->staticFriction, 0.1f);
    EXPECT_FLOAT_EQ(ice->bounciness, 0.2f);
    EXPECT_EQ(ice->frictionCombine, PhysicMaterialCombine::Minimum);
    // Ice.json does not set this field, so it shows the default.
    EXPECT_EQ(ice->bounceCombine, PhysicMaterialCombine::Average);
}

TEST_F(LoaderKindsTest, MissingRefusedAndBrokenGiveNothing) {
    LogCapture log;
    EXPECT_EQ(Loader::LoadMaterial(world_, "Effects/Missing"), nullptr);
    // The file exists, but a path that climbs with ".." is refused all the same. An absolute path
    // is treated alike below.
    EXPECT_EQ(Loader::LoadMaterial(world_, "../Materials/Effects/Red"), nullptr);
    EXPECT_EQ(Loader::LoadTexture(world_, "World/Missing"), 0u);
    EXPECT_FALSE(Loader::LoadPhysicMaterial(world_, "Missing"));
    EXPECT_FALSE(Loader::LoadPhysicMaterial(world_, "/etc/passwd"));
    EXPECT_FALSE(Loader::LoadPhysicMaterial(world_, "Rubber"));
    // The second call for the same broken file also gives nothing but adds no message; the count
    // below stays at 1.
    EXPECT_FALSE(Loader::LoadPhysicMaterial(world_, "Rubber"));
    EXPECT_EQ(log.Count("PhysicMaterials/Rubber.json: /bounciness: expected a number from 0 to 1"), 1);
}

// The first folder of the path decides which kind the variant holds, and a file outside the known
// folders comes back as its text. A missing file gives monostate whatever its folder. For Prefabs
// the result is the template itself, not an object placed in the world.
TEST_F(LoaderKindsTest, AnyKindByItsFolder) {
    using Any = Loader::AnyResource;
    Any material = Loader::LoadObject(world_, "Materials/Effects/Red");
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Material>>(material));
    EXPECT_EQ(std::get<std::shared_ptr<Material>>(material), render_->LoadMaterial("Effects/Red"));
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const Template>>(Loader::LoadObject(world_, "Prefabs/Effects/Good_Prefab")));
    EXPECT_TRUE(std::holds_alternative<uint32_t>(Loader::LoadObject(world_, "Textures/World/SkyboxDay_Texture")));
    EXPECT_TRUE(std::holds_alternative<PhysicMaterial>(Loader::LoadObject(world_, "PhysicMaterials/Ice")));
    Any text = Loader::LoadObject(world_, "Notes.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(text));
    EXPECT_EQ(std::get<std::string>(text), "hello");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Loader::LoadObject(world_, "Prefabs/Effects/Missing_Prefab")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Loader::LoadObject(world_, "Missing.txt")));
}

}  // namespace
}  // namespace rv
