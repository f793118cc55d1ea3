// Pixel checks of the GL backend on Mesa's software rasteriser: render targets, light, fog,
// instancing and the UI layer. They run offscreen and fail (never skip) when GL cannot open.
#include <gtest/gtest.h>

#include "GLTestHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Vignette.h"
#include "platform/scene/SceneObject.h"

namespace rv {
namespace {

class GoldenGLRenderer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.ok()) << host.error(); }
    Camera* AddCamera(Vector3 position, const char* clear = "SolidColor", Color background = Color::black()) {
        SceneObject* o = host.world().CreateObject("Camera");
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->clearFlags = clear;
        c->backgroundColor = background;
        return c;
    }
    MeshRenderer* AddShape(const char* mesh, Vector3 position, Color color, bool lit = true) {
        SceneObject* o = host.world().CreateObject(mesh);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        r->lit = lit;
        return r;
    }
    static UIQuad FullScreen(float w, float h, TextureId texture) {
        UIQuad q;
        q.corners[0] = {0, 0};
        q.corners[1] = {w, 0};
        q.corners[2] = {w, h};
        q.corners[3] = {0, h};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.texture = texture;
        return q;
    }
    GLTestHost host{160, 90};
};

TEST_F(GoldenGLRenderer, RenderTextureShownByTheUIIsUpright) {
    // The map camera sees a red block in the upper half of its picture over a blue background.
    Camera* map = AddCamera({0, 0, -5}, "SolidColor", Color::blue());
    map->orthographic = true;
    map->orthographicSize = 2.0f;
    auto rt = host.system().CreateRenderTexture(64, 64);
    ASSERT_TRUE(rt);
    map->SetTargetTexture(rt);
    MeshRenderer* block = AddShape("cube", {0, 1, 0}, Color::red(), false);
    block->transform().SetLocalScale({8, 2, 1});

    int w = 0, h = 0;
    host.system().DrawFrame();
    std::vector<unsigned char> texel = host.renderer().ReadRenderTarget(rt->target(), w, h);
    ASSERT_EQ(w, 64);
    EXPECT_GT(PixelAt(texel, w, 32, 16)[0], 200);  // top half red (rows read top-down)
    EXPECT_GT(PixelAt(texel, w, 32, 48)[2], 200);  // bottom half blue

    // Shown full screen by the UI: still red at the top. Nothing else draws to the window.
    host.renderer().SubmitUI({FullScreen(160, 90, rt->texture())});
    std::vector<unsigned char> screen = host.Draw(w, h);
    const unsigned char* top = PixelAt(screen, w, 80, 20);
    const unsigned char* bottom = PixelAt(screen, w, 80, 70);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 50);
    EXPECT_GT(bottom[2], 200);
    EXPECT_LT(bottom[0], 50);
}

TEST_F(GoldenGLRenderer, SunBrightensTheSideItShinesOn) {
    AddCamera({0, 0, -3});
    AddShape("cube", {0, 0, 0}, Color::white());
    auto* settings = host.world().CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->AddComponent<Light>();
    int w = 0, h = 0;
    sun->transform().SetEulerAngles({0, 0, 0});  // shining along +Z: onto the face we see
    std::vector<unsigned char> px = host.Draw(w, h);
    int lit = PixelAt(px, w, 80, 45)[0];
    sun->transform().SetEulerAngles({0, 180, 0});  // from behind the cube
    px = host.Draw(w, h);
    int unlit = PixelAt(px, w, 80, 45)[0];
    EXPECT_GT(lit, 230);
    EXPECT_NEAR(unlit, 0.2 * 255 * 0.8, 6);  // ambient only (with the slight sky/ground tilt)
}

TEST_F(GoldenGLRenderer, SunShadowFallsUnderARaisedBox) {
    Camera* cam = AddCamera({0, 10, -10});
    cam->transform().LookAt(Vector3::zero());
    AddShape("plane", {0, 0, 0}, Color::white())->transform().SetLocalScale({5, 1, 5});
    AddShape("cube", {0, 3, 0}, Color::white())->transform().SetLocalScale({2, 2, 2});
    auto* settings = host.world().CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    Light* light = sun->AddComponent<Light>();
    int w = 0, h = 0;
    light->shadowStrength = 1.0f;
    std::vector<unsigned char> px = host.Draw(w, h);
    int shadowed = PixelAt(px, w, 80, 45)[0], open = PixelAt(px, w, 20, 45)[0];
    light->shadowStrength = 0.0f;
    px = host.Draw(w, h);
    int plain = PixelAt(px, w, 80, 45)[0];
    EXPECT_LT(shadowed, 0.5 * plain);
    EXPECT_NEAR(open, plain, 3);  // ground beside the shadow stays lit
    light->shadowStrength = 0.5f;  // half strength lets half the sun through: 0.2 + 0.5 of white
    px = host.Draw(w, h);
    EXPECT_NEAR(PixelAt(px, w, 80, 45)[0], 0.7 * 255, 4);
    EXPECT_NEAR(shadowed, 0.2 * 255, 4);  // ambient only under the box
}

TEST_F(GoldenGLRenderer, StillCastersComeFromTheCachedShadowAndMovingOnesFollow) {
    Camera* cam = AddCamera({0, 10, -10});
    cam->transform().LookAt(Vector3::zero());
    AddShape("plane", {0, 0, 0}, Color::white())->transform().SetLocalScale({5, 1, 5});
    MeshRenderer* pillar = AddShape("cube", {0, 3, 0}, Color::white());
    pillar->transform().SetLocalScale({2, 2, 2});
    MeshRenderer* walker = AddShape("cube", {-3, 3, 0}, Color::white());
    host.world().CreateObject("Settings")->AddComponent<RenderSettings>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    int w = 0, h = 0;
    const std::vector<unsigned char> first = host.Draw(w, h);  // everything new counts as moving
    int redraws = 0;
    for (int frame = 0; frame < 40; ++frame) {
        host.Draw(w, h);
        redraws += host.system().lastStats().shadowRedraws;
    }
    EXPECT_EQ(redraws, 1);  // once, when the casters had settled
    host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowRedraws, 0);
    std::vector<unsigned char> settled = host.Draw(w, h);
    EXPECT_EQ(settled, first);  // the cached picture shades exactly as the one drawn each frame

    // The walker sets off across the ground: the cached picture is drawn once more without it,
    // then not again while it walks; its shadow goes with it and the pillar's stays.
    auto groundUnder = [&](const std::vector<unsigned char>& px, float x) {
        Vector3 p = cam->WorldToScreenPoint({x, 0, 0});
        return PixelAt(px, w, static_cast<int>(p.x), h - 1 - static_cast<int>(p.y))[0];
    };
    const int litGround = groundUnder(settled, 3.0f);
    EXPECT_LT(groundUnder(settled, -3.0f), litGround / 2);
    walker->transform().SetPosition({0, 3, 0});
    host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowRedraws, 1);
    walker->transform().SetPosition({3, 3, 0});
    std::vector<unsigned char> moved = host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowRedraws, 0);
    EXPECT_LT(groundUnder(moved, 3.0f), litGround / 2);
    EXPECT_NEAR(groundUnder(moved, -3.0f), litGround, 3);
    EXPECT_LT(groundUnder(moved, 0.0f), litGround / 2);  // the pillar's shadow, from the cache
}

TEST_F(GoldenGLRenderer, AStillObjectOutOfSightStillCastsItsShadowIntoView) {
    Camera* cam = AddCamera({0, 10, -10});
    cam->transform().LookAt(Vector3::zero());
    AddShape("plane", {0, 0, 0}, Color::white())->transform().SetLocalScale({5, 1, 5});
    // Well behind the camera; a low sun throws its shadow forward into the view.
    MeshRenderer* pillar = AddShape("cube", {0, 6, -30}, Color::white());
    pillar->transform().SetLocalScale({2, 12, 2});
    host.world().CreateObject("Settings")->AddComponent<RenderSettings>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->transform().SetEulerAngles({20, 0, 0});
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    int w = 0, h = 0;
    auto groundAt = [&](const std::vector<unsigned char>& px, float x, float z) {
        Vector3 p = cam->WorldToScreenPoint({x, 0, z});
        return static_cast<int>(PixelAt(px, w, static_cast<int>(p.x), h - 1 - static_cast<int>(p.y))[0]);
    };
    for (int frame = 0; frame < 40; ++frame) host.Draw(w, h);  // settled: from the cached picture
    std::vector<unsigned char> px = host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().instances, 1);  // the ground only: the pillar is not drawn
    EXPECT_LT(groundAt(px, 0.0f, -4.0f), groundAt(px, 4.0f, -4.0f) / 2);
}

TEST_F(GoldenGLRenderer, AStillObjectThatMovesRedrawsOnlyTheTilesOfItsShadow) {
    Camera* cam = AddCamera({0, 10, -10});
    cam->transform().LookAt(Vector3::zero());
    AddShape("plane", {0, 0, 0}, Color::white())->transform().SetLocalScale({5, 1, 5});
    AddShape("cube", {-4, 1, 0}, Color::white());
    MeshRenderer* right = AddShape("cube", {4, 1, 0}, Color::white());
    host.world().CreateObject("Settings")->AddComponent<RenderSettings>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    int w = 0, h = 0;
    for (int frame = 0; frame < 40; ++frame) host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowRedraws, 0);

    // It sets off: the tiles its shadow covered are drawn again without it, and only those.
    right->transform().SetPosition({4, 1, 2});
    host.Draw(w, h);
    const RenderStats& stats = host.system().lastStats();
    EXPECT_EQ(stats.shadowRedraws, 1);
    EXPECT_GT(stats.shadowTilesRedrawn, 0);
    EXPECT_LT(stats.shadowTilesRedrawn, 16);
    // Settled again where it stopped: the patched picture shades exactly as a whole new one.
    for (int frame = 0; frame < 40; ++frame) host.Draw(w, h);
    const std::vector<unsigned char> patched = host.Draw(w, h);
    RenderQuality quality = host.system().quality();
    quality.shadowMapSize = 2048;
    host.system().SetQuality(quality);
    quality.shadowMapSize = 1024;
    host.system().SetQuality(quality);  // a new shadow map: nothing cached
    const std::vector<unsigned char> whole = host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowTilesRedrawn, 64);
    EXPECT_EQ(patched, whole);

    // A turn of the sun changes every shadow: the whole picture is drawn again.
    sun->transform().SetEulerAngles({80, 10, 0});
    host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowTilesRedrawn, 64);
    host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().shadowRedraws, 0);
}

TEST_F(GoldenGLRenderer, LighterQualityDrawsTheWholeWindowWithoutShadowsOrEffects) {
    Camera* cam = AddCamera({0, 10, -10}, "SolidColor", Color::white());
    cam->transform().LookAt(Vector3::zero());
    cam->gameObject()->AddComponent<Vignette>()->intensity = 1.0f;
    AddShape("plane", {0, 0, 0}, Color::white())->transform().SetLocalScale({5, 1, 5});
    AddShape("cube", {0, 3, 0}, Color::white())->transform().SetLocalScale({2, 2, 2});
    host.world().CreateObject("Settings")->AddComponent<RenderSettings>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
    SceneObject* sun = host.world().CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    UIQuad badge = FullScreen(8, 8, 0);
    badge.color = Color::red();
    host.renderer().SubmitUI({badge});
    int w = 0, h = 0;
    std::vector<unsigned char> full = host.Draw(w, h);
    host.system().SetQuality(RenderQuality::Lighter());
    std::vector<unsigned char> light = host.Draw(w, h);
    ASSERT_EQ(w, 160);
    EXPECT_LT(PixelAt(full, w, 80, 45)[0], 100);  // shadowed under the box at full quality...
    EXPECT_GT(PixelAt(light, w, 80, 45)[0], 200);  // ...lit without shadows
    EXPECT_LT(PixelAt(full, w, 2, 88)[1], PixelAt(light, w, 2, 88)[1]);  // the vignette darkens a corner
    // The smaller picture is stretched over the whole window (no unpainted edge); the UI keeps
    // its own pixels.
    EXPECT_GT(PixelAt(light, w, 159, 0)[2], 200);
    EXPECT_GT(PixelAt(light, w, 159, 89)[2], 200);
    EXPECT_EQ(PixelAt(light, w, 4, 4)[0], 255);
    EXPECT_EQ(PixelAt(light, w, 4, 4)[1], 0);
    host.system().SetQuality(RenderQuality{});
    EXPECT_EQ(host.Draw(w, h), full);  // back to the full look exactly
}

TEST_F(GoldenGLRenderer, FogTurnsFarObjectsIntoFogColour) {
    Camera* cam = AddCamera({0, 0, 0});
    cam->farClipPlane = 500.0f;
    auto* settings = host.world().CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = Color(0.0f, 1.0f, 0.0f);
    settings->fogStartDistance = 10.0f;
    settings->fogEndDistance = 100.0f;
    MeshRenderer* wall = AddShape("cube", {0, 0, 200}, Color::red(), false);
    wall->transform().SetLocalScale({500, 500, 1});
    int w = 0, h = 0;
    std::vector<unsigned char> px = host.Draw(w, h);
    EXPECT_LT(PixelAt(px, w, 80, 45)[0], 3);
    EXPECT_GT(PixelAt(px, w, 80, 45)[1], 252);
    wall->transform().SetPosition({0, 0, 55});  // half way through the fog
    px = host.Draw(w, h);
    EXPECT_NEAR(PixelAt(px, w, 80, 45)[0], 128, 4);
    EXPECT_NEAR(PixelAt(px, w, 80, 45)[1], 128, 4);
    wall->material().fog = false;  // materials may opt out
    px = host.Draw(w, h);
    EXPECT_GT(PixelAt(px, w, 80, 45)[0], 250);
}

TEST_F(GoldenGLRenderer, ACityOfBoxesDrawsInOneInstancedCall) {
    Camera* cam = AddCamera({0, 60, -60}, "Skybox");
    cam->farClipPlane = 1000.0f;
    cam->transform().SetEulerAngles({35, 0, 0});
    for (int i = 0; i < 3000; ++i) {
        float x = static_cast<float>(i % 60) * 4.0f - 120.0f, z = static_cast<float>(i / 60) * 4.0f;
        MeshRenderer* box = AddShape("cube", {x, 1, z}, Color(0.3f + 0.01f * static_cast<float>(i % 50), 0.5f, 0.6f));
        box->transform().SetLocalScale({2, 1.0f + static_cast<float>(i % 7), 2});
    }
    int w = 0, h = 0;
    host.Draw(w, h);
    const RenderStats& s = host.system().lastStats();
    EXPECT_GT(s.instances, 1000);  // most are in view...
    EXPECT_GT(s.culled, 0);        // ...the ones beside and behind the camera are not
    EXPECT_EQ(s.instances + s.culled, 3000);
    EXPECT_EQ(s.drawCalls, 2);     // the sky and one instanced draw of every box
}

TEST_F(GoldenGLRenderer, UIQuadsBlendInOrderAndClip) {
    AddCamera({0, 0, 0}, "SolidColor", Color::black());
    UIQuad red = FullScreen(160, 90, 0);
    red.color = Color::red();
    UIQuad halfBlue = FullScreen(160, 90, 0);
    halfBlue.color = Color(0, 0, 1, 0.5f);
    halfBlue.clipped = true;
    halfBlue.clipRect[0] = 80;
    halfBlue.clipRect[1] = 0;
    halfBlue.clipRect[2] = 80;
    halfBlue.clipRect[3] = 45;  // the top right quarter only
    host.renderer().SubmitUI({red, halfBlue});
    int w = 0, h = 0;
    std::vector<unsigned char> px = host.Draw(w, h);
    const unsigned char* left = PixelAt(px, w, 40, 20);
    const unsigned char* topRight = PixelAt(px, w, 120, 20);
    const unsigned char* bottomRight = PixelAt(px, w, 120, 70);
    EXPECT_GT(left[0], 250);
    EXPECT_NEAR(topRight[0], 128, 2);
    EXPECT_NEAR(topRight[2], 128, 2);
    EXPECT_GT(bottomRight[0], 250);
    EXPECT_EQ(host.system().lastStats().uiQuads, 2);
}

TEST_F(GoldenGLRenderer, AnOpaqueFullScreenQuadHidesTheSceneAndTheUIUnderIt) {
    AddCamera({0, 0, 0}, "SolidColor", Color::red());
    AddShape("Cube", {0, 0, 4}, Color::green());
    UIQuad button = FullScreen(40, 30, 0);
    button.color = Color::blue();
    UIQuad cover = FullScreen(160, 90, 0);
    cover.color = Color(0.3f, 0.6f, 0.9f, 1.0f);
    UIQuad shade = FullScreen(80, 90, 0);
    shade.color = Color(0, 0, 0, 0.5f);
    // The same cover with a corner pulled out of line is not taken for one: it is drawn as a quad
    // over the scene, the picture the shortcut must match.
    UIQuad slanted = cover;
    slanted.corners[1] = {161, -1};
    int w = 0, h = 0;
    host.renderer().SubmitUI({button, slanted, shade});
    const std::vector<unsigned char> drawn = host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().views, 1);
    host.renderer().SubmitUI({button, cover, shade});
    const std::vector<unsigned char> covered = host.Draw(w, h);
    EXPECT_EQ(host.system().lastStats().views, 0);
    EXPECT_TRUE(covered == drawn);
    // Neither the cube nor the button shows; what comes after the cover is drawn over it.
    const unsigned char* open = PixelAt(covered, w, 120, 45);
    EXPECT_NEAR(open[0], 77, 1);
    EXPECT_NEAR(open[1], 153, 1);
    EXPECT_NEAR(open[2], 230, 1);
    const unsigned char* shaded = PixelAt(covered, w, 20, 15);
    EXPECT_NEAR(shaded[0], 38, 2);
    EXPECT_NEAR(shaded[2], 115, 2);
}

}  // namespace
}  // namespace rv
