// The map as the GL backend draws it on Mesa's software rasteriser: the picture is heading-up
// (the hero's way at the top), north of the city picture lies at the top while he faces north,
// and icons sit where their objects are. Runs offscreen and fails (never skips) without GL.
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "golden/GLTestHost.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Resources.h"
#include "ui/Map.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

class GoldenMap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.ok()) << host.error();
        GameStatics::ResetToDefaults();
        World& world = host.world();
        world.SetResources(&resources);
        Data::Shared = std::make_shared<Dictionary>();
        auto icons = std::make_shared<Dictionary>();
        Icon(*icons, "HealthBig", "MapIconPickUp");
        Icon(*icons, "Car", "MapIconVehicle");
        Data::Shared->Set("MapIcons", DicEntry(icons));
        hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
        hero->SetEnabled(false);
        Scripts::hammer = Ref<Component>(hero);
        map = Loader::LoadTemplate(world, "Map/Map")->GetComponent<Map>();
        // A picture whose north half is red and south half blue, 100 m a side around the hero.
        auto* plane = map->mapPlaneTransform->GetComponent<MeshRenderer>();
        plane->texture = "Textures/MapNorthRedSouthBlue.png";
        map->mapPlaneTransform->transform().SetLocalScale({10, 1, 10});
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    static void Icon(Dictionary& d, const char* name, const char* prefab) {
        auto e = std::make_shared<Dictionary>();
        e->Set("prefab", DicEntry(prefab));
        e->Set("scale", DicEntry(0.8f));
        e->Set("minimapIcon", DicEntry(false));
        d.Set(name, DicEntry(e));
    }
    // The map picture after one frame, rows from the top.
    std::vector<unsigned char> Picture(int& w, int& h) {
        FrameLoop::RunFrame(host.world(), 1.0f / 60.0f);
        host.system().DrawFrame();
        return host.renderer().ReadRenderTarget(map->renderTexture()->target(), w, h);
    }
    // A pixel of the picture at metres (right, up) from its centre, for the 70 m view.
    static const unsigned char* At(const std::vector<unsigned char>& px, int w, int h, float right, float up) {
        float perMetre = static_cast<float>(h) / 140.0f;
        int x = static_cast<int>(static_cast<float>(w) * 0.5f + right * perMetre);
        int y = static_cast<int>(static_cast<float>(h) * 0.5f - up * perMetre);
        return PixelAt(px, w, x, y);
    }
    static bool Near(const unsigned char* p, float r, float g, float b) {
        return std::abs(p[0] - r * 255) < 20 && std::abs(p[1] - g * 255) < 20 && std::abs(p[2] - b * 255) < 20;
    }

    GLTestHost host{64, 64};
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_TEST_DATA) + "/ui"}};
    Ravozi* hero = nullptr;
    Map* map = nullptr;
};

TEST_F(GoldenMap, FacingNorthTheCitysNorthIsAtTheTop) {
    int w = 0, h = 0;
    std::vector<unsigned char> px = Picture(w, h);
    ASSERT_EQ(w, map->textureSize);
    EXPECT_TRUE(Near(At(px, w, h, 0, 30), 1, 0, 0));
    EXPECT_TRUE(Near(At(px, w, h, 0, -30), 0, 0, 1));
    EXPECT_TRUE(Near(At(px, w, h, 0, 60), 0.08f, 0.1f, 0.13f));  // beyond the picture: the clear colour
}

TEST_F(GoldenMap, TheHerosWayIsUpAndIconsSitOverTheirObjects) {
    SceneObject* pickUp = host.world().CreateObject("PickUp");
    pickUp->transform().SetPosition({40, 0, 0});  // east
    SceneObject* car = host.world().CreateObject("Car");
    car->transform().SetPosition({0, 0, 40});  // north
    ASSERT_NE(map->CreateMapIcon(*pickUp, "HealthBig"), nullptr);
    ASSERT_NE(map->CreateMapIcon(*car, "Car"), nullptr);
    hero->transform().SetEulerAngles({0, 90, 0});  // facing east
    int w = 0, h = 0;
    std::vector<unsigned char> px = Picture(w, h);
    EXPECT_TRUE(Near(At(px, w, h, 0, 40), 0.25f, 0.82f, 0.38f));  // ahead: the pick-up
    EXPECT_TRUE(Near(At(px, w, h, -40, 0), 0.25f, 0.63f, 1.0f));  // to his left: the car in the north
    EXPECT_TRUE(Near(At(px, w, h, -20, -20), 1, 0, 0));             // the north half on the left
    EXPECT_TRUE(Near(At(px, w, h, 20, -20), 0, 0, 1));
}

}  // namespace
}  // namespace rv
