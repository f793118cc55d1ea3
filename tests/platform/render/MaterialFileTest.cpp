/*
 * Checks how JSON text becomes a Material and how renderers share the result. Parse is called
 * directly on good and faulty text, and a fault has to arrive as a ContentError that carries the
 * file and the place in it. The last test goes through a real file, a World, its Resources and a
 * RenderSystem, and follows one material from shared use to a private copy.
 */
#include "platform/render/MaterialFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

TEST(MaterialFileTest, ReadsEverySetting) {
    Material m = MaterialFile::Parse(R"({"comment": "water", "color": [0.2, 0.4, 0.8, 0.5], "texture": "generated:noise",
        "emission": [0, 0.1, 0.2], "blend": "Alpha", "lit": false, "fog": false, "doubleSided": true,
        "textureOffset": [0.5, 0], "textureScale": [4, 4], "textureScroll": [0, 0.25]})",
                                     "Materials/Water.json");
    EXPECT_EQ(m.color, Color(0.2f, 0.4f, 0.8f, 0.5f));
    EXPECT_EQ(m.texturePath, "generated:noise");
    // Three numbers are enough for a colour: the missing alpha becomes 1.
    EXPECT_EQ(m.emission, Color(0, 0.1f, 0.2f, 1));
    EXPECT_EQ(m.blend, BlendMode::Alpha);
    EXPECT_FALSE(m.lit);
    EXPECT_FALSE(m.fog);
    EXPECT_TRUE(m.doubleSided);
    EXPECT_EQ(m.textureScale, Vector2(4, 4));
    EXPECT_EQ(m.textureScroll, Vector2(0, 0.25f));
}

TEST(MaterialFileTest, FaultsNameTheFileAndPointer) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The place is a JSON pointer when a value is wrong, with the empty pointer meaning the whole
    // document, and a line and column when the text does not parse. The last text is ten
    // characters long, so its end is column 11.
    const Case cases[] = {
        {R"({"colour": [1, 0, 0]})", "/colour"},
        {R"({"color": [1, 0]})", "/color"},
        {R"({"color": "red"})", "/color"},
        {R"({"blend": "Frosted"})", "/blend"},
        {R"({"lit": 1})", "/lit"},
        {R"({"textureScale": [1, "x"]})", "/textureScale"},
        {R"([1, 2])", ""},
        {R"({"color": )", "line 1, column 11"},  // where the text ends
    };
    for (const Case& c : cases) {
        try {
            MaterialFile::Parse(c.text, "Materials/Bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "Materials/Bad.json") << c.text;
            EXPECT_EQ(e.where(), c.where) << c.text << ": " << e.what();
        }
    }
}

TEST(MaterialFileTest, RenderersNamingOneFileShareItUntilOneTakesACopy) {
    std::string root = ::testing::TempDir() + "render_materials";
    std::filesystem::create_directories(root + "/Materials");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // renderer asks for it.
    std::ofstream(root + "/Materials/Brick.json") << R"({"color": [0.7, 0.3, 0.2]})";
    World world;
    Resources resources({root});
    world.SetResources(&resources);
    world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>());
    auto make = [&](const char* name, const char* material) {
        auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
        // The name is set after the component was added, so the file can only be looked up later,
        // when the material is first asked for.
        r->materialName = material;
        return r;
    };
    MeshRenderer* a = make("WallA", "Brick");
    MeshRenderer* b = make("WallB", "Brick");
    // Addresses are compared, because equal colours alone would not show that both use one object.
    EXPECT_EQ(&a->sharedMaterial(), &b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial().color, Color(0.7f, 0.3f, 0.2f));
    b->material().color = Color::white();  // b's own copy now
    EXPECT_NE(&a->sharedMaterial(), &b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial().color, Color(0.7f, 0.3f, 0.2f));
    // A missing file falls back to the renderer's own fields.
    MeshRenderer* c = make("WallC", "Marble");
    c->color = Color::green();
    EXPECT_EQ(c->sharedMaterial().color, Color::green());
}

}  // namespace
}  // namespace rv
