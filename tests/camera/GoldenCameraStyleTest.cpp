// An offscreen picture of a styled scene seen through the game camera: the style's sky picture,
// its fog colour on a far wall, its ambient and sun colours on the ground, and the camera's
// vignette darkening the corners only while screen effects are on. Written next to the build
// as CameraStyleScreenshot.png for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>

#include "../golden/GLTestHost.h"
#include "CameraFixture.h"
#include "app/GameStatics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Rgb {
    float r, g, b;
};

Rgb PixelRgb(const std::vector<unsigned char>& rgba, int x, int y) {
    const unsigned char* p = PixelAt(rgba, kWidth, x, y);
    return {float(p[0]), float(p[1]), float(p[2])};
}

void ExpectNear(const Rgb& got, const Rgb& want, float tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class GoldenCameraStyle : public testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        TextLoader::LoadText(ReadCameraContent("Data/Shared.txt"), *Data::Shared, "Shared.txt");
        Dictionary extra;
        TextLoader::LoadText("Cameras_Begin\nShot [#targetOffset:[0.0,1.5,0.0], #lookAtOffset:[0.0,0.0,10.0], "
                             "#positionOffset:[0.0,0.5,-4.0], #rayCasting:false, #shake:false]\nCameras_End\n",
                             extra);
        Data::Shared->Get("Cameras").d()->Set("Shot", extra.Get("Cameras").d()->Get("Shot"));
        Data::quality = "Fantastic";
    }
    void TearDown() override { GameStatics::ResetToDefaults(); }

    void BuildScene(World& w) {
        w.SetResources(&resources);
        settings = w.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
        for (const char* name : {AmbientManager::kSunLight, AmbientManager::kSecondSunLight}) {
            SceneObject* sun = w.CreateObject(name);
            sun->transform().SetEulerAngles({90, 0, 0});  // straight down
            sun->AddComponent<Light>();
        }
        auto shape = [&](const char* name, const char* mesh, Vector3 pos, Vector3 scale, Color color) {
            SceneObject* o = w.CreateObject(name);
            o->transform().SetPosition(pos);
            o->transform().SetLocalScale(scale);
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->color = color;
        };
        shape("Ground", "plane", {0, 0, 0}, {200, 1, 200}, Color(0.5f, 0.5f, 0.5f));
        // Beyond the style's fog end: all fog colour. It fills the right half of the view only.
        shape("FarWall", "cube", {160, 100, 500}, {320, 200, 10}, Color(0.2f, 0.9f, 0.2f));
        hero = w.CreateObject("Hero");

        CameraManager::Initialize(w);
        CameraManager::AddCamera();
        CameraManager::UpdateSettings("Shot", hero);
        AmbientManager::SetAmbientStyle(w, "Level3", {});
        settings->fog = true;  // the style leaves fog off; this picture shows its fog values
        RunFrames(w, 2);
    }

    // The style's sky picture in the direction of a pixel, as the sky pass samples it.
    Rgb SkyTexel(int x, int y) {
        Camera* cam = CameraManager::activeCamera->GetComponent<Camera>();
        Ray ray = cam->ScreenPointToRay({x + 0.5f, kHeight - y - 0.5f});
        Vector3 d = ray.direction();
        float u = std::atan2(d.z, d.x) / 6.2831853f + 0.5f;
        float v = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d.y))) / 3.1415927f;
        auto path = resources.Resolve(AmbientManager::skyboxTexture);
        EXPECT_TRUE(path.has_value());
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path->c_str(), &w, &h, &n, 4);
        EXPECT_NE(data, nullptr);
        int tx = std::min(w - 1, static_cast<int>(u * w)), ty = std::min(h - 1, static_cast<int>(v * h));
        const unsigned char* p = data + (static_cast<size_t>(ty) * w + tx) * 4;
        Rgb out{float(p[0]), float(p[1]), float(p[2])};
        stbi_image_free(data);
        return out;
    }

    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    RenderSettings* settings = nullptr;
    SceneObject* hero = nullptr;
};

TEST_F(GoldenCameraStyle, StyledSceneShowsSkyFogAndSunColours) {
    GLTestHost host(kWidth, kHeight);
    ASSERT_TRUE(host.ok()) << host.error();
    BuildScene(host.world());
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = host.Draw(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    std::string shot = std::string(RAVOZI_GENERATED_DIR) + "/../CameraStyleScreenshot.png";
    std::string error;
    EXPECT_TRUE(RenderSystem::WritePng(shot, w, h, pixels, error)) << error;

    // Ground a few metres ahead: grey 0.5 times (ambient + sun), the sun straight overhead.
    const float ambient[3] = {118, 92, 96}, sun[3] = {255, 176, 112};
    Rgb ground{0.5f * (ambient[0] + sun[0]), 0.5f * (ambient[1] + sun[1]), 0.5f * (ambient[2] + sun[2])};
    ExpectNear(PixelRgb(pixels, 160, 140), ground, 4, "ground lit by the style's ambient and sun");
    // The wall lies past the fog end: exactly the style's fog colour.
    ExpectNear(PixelRgb(pixels, 240, 80), {240, 160, 110}, 3, "far wall in the style's fog");
    // Open sky on the left: the style's sky picture.
    ExpectNear(PixelRgb(pixels, 80, 40), SkyTexel(80, 40), 6, "sky picture of the style");
    // The vignette darkens the corners.
    Rgb corner = PixelRgb(pixels, 1, 1), cornerSky = SkyTexel(1, 1);
    EXPECT_LT(corner.r, 0.8f * cornerSky.r);
    EXPECT_LT(corner.b, 0.8f * cornerSky.b);

    // With screen effects off the corner shows the plain sky.
    CameraManager::SetPostProcessingEffects(false);
    pixels = host.Draw(w, h);
    ExpectNear(PixelRgb(pixels, 1, 1), cornerSky, 8, "corner without the vignette");
}

}  // namespace
}  // namespace rv::test
