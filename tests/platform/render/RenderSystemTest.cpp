/*
 * Runs the render system on the null backend, which records views and textures without drawing
 * pixels, and checks what would have been drawn. Tests place objects and cameras, call DrawFrame,
 * then read lastStats, the recorded views or the error lines caught from the log. They cover
 * culling, meshes and materials, camera order and rate, quality caps, full-screen covers, textures
 * and PNG writing. Settings are read when a frame is drawn, so each change needs another DrawFrame
 * before its effect can be seen.
 */
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Gives each test a world with one screen camera at 640 x 360 and a list of the errors logged
// since SetUp. The world owns the system, which owns the backend, so the plain pointers here are
// views into it.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullRenderer>(640, 360);
        null = backend.get();
        system = world.AddSystem<RenderSystem>(world, std::move(backend));
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->farClipPlane = 500.0f;
        // Only errors are collected, so tests can count them exactly whatever else is logged.
        sink = Log::AddSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    // The sink captures this fixture, so it has to be gone before the fixture is destroyed, or a
    // later log line would call into a dead object.
    void TearDown() override { Log::RemoveSink(sink); }
    // The mesh is left at its default, which counts 12 triangles in the statistics.
    MeshRenderer* Box(const char* name, Vector3 position, int layer = 0) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        return o->AddComponent<MeshRenderer>();
    }
    // A camera drawing into a picture every `interval` frames, as the map does; null without one.
    Camera* MapCamera(int interval) {
        auto rt = system->CreateRenderTexture(64, 64);
        if (!rt) return nullptr;
        Camera* map = world.CreateObject("MapCamera")->AddComponent<Camera>();
        map->SetTargetTexture(rt);
        map->renderInterval = interval;
        return map;
    }

    World world;
    NullRenderer* null = nullptr;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(RenderSystemTest, CullsByFrustumMaskAndLayerDistance) {
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        bool drawn;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"far off to the side", {200, 0, 10}, 0, false},
        {"beyond the far plane", {0, 0, 600}, 0, false},
        {"masked-out layer", {0, 0, 10}, 9, false},
        {"layer 11 within its 150 m", {0, 0, 140}, 11, true},
        {"layer 11 beyond its 150 m", {0, 0, 160}, 11, false},
        {"layer 12 inside its 500 m", {0, 0, 400}, 12, true},
    };
    // Clears bit 9 alone, so layer 9 is the one layer this camera does not see.
    camera->cullingMask = ~(1 << 9);
    // One entry per layer; 0 sets no distance of its own, which leaves the layer to the far plane
    // at 500 m.
    camera->layerCullDistances.assign(32, 0.0f);
    camera->layerCullDistances[11] = 150.0f;
    camera->layerCullDistances[12] = 500.0f;
    camera->layerCullSpherical = true;
    for (const Case& c : cases) {
        MeshRenderer* r = Box(c.what, c.position, c.layer);
        system->DrawFrame();
        EXPECT_EQ(system->lastStats().instances, c.drawn ? 1 : 0) << c.what;
        // An object hidden by the mask counts as culled, just like one outside the frustum or
        // beyond its distance.
        EXPECT_EQ(system->lastStats().culled, c.drawn ? 0 : 1) << c.what;
        // Removed before the next case, so the counts concern one object at a time.
        world.DestroyImmediate(r->gameObject());
    }
}

TEST_F(RenderSystemTest, SphericalCullingMeasuresFromTheCameraNotAlongItsAxis) {
    camera->layerCullDistances.assign(32, 0.0f);
    camera->layerCullDistances[14] = 200.0f;
    // The object stands 45 degrees off the axis. The wide angle keeps it well inside the frustum,
    // so only the layer distance can remove it.
    camera->fieldOfView = 120.0f;
    // 150 m ahead and 150 m to the side: 212 m away but only 150 m along the view axis.
    Box("corner", {150, 0, 150}, 14);
    // Along the axis 150 m is within the limit of 200; the straight distance of 212 m, used once
    // the flag is set, is not.
    camera->layerCullSpherical = false;
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 1);
    camera->layerCullSpherical = true;
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 0);
}

TEST_F(RenderSystemTest, UnknownMeshIsReportedOnceAndNotDrawn) {
    MeshRenderer* r = Box("statue", {0, 0, 5});
    r->mesh = "teapot";
    system->DrawFrame();
    // The second frame meets the same unknown mesh again, and the count of errors below must still
    // be one.
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("statue"), std::string::npos);
    EXPECT_NE(errors[0].find("teapot"), std::string::npos);
}

TEST_F(RenderSystemTest, DynamicMeshUploadsAgainWhenChanged) {
    auto mesh = std::make_shared<Mesh>(Mesh::Quad());
    MeshRenderer* r = Box("skid", {0, 0, 5});
    r->SetMesh(mesh);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().triangles, 2);
    Mesh cube = Mesh::Cube();
    mesh->positions = cube.positions;
    mesh->normals = cube.normals;
    mesh->uvs = cube.uvs;
    mesh->triangles = cube.triangles;
    // The arrays are edited in place behind the shared pointer, so the change is announced once
    // they all fit together again; the next frame then shows 12 triangles in place of 2.
    mesh->MarkChanged();
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().triangles, 12);
    // A malformed update is reported and the renderer is left out rather than drawn wrong.
    mesh->triangles.push_back(1000);
    // The extra index both points past the vertices and leaves 37 entries, which is not a multiple
    // of 3.
    mesh->MarkChanged();
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 0);
    EXPECT_FALSE(errors.empty());
}

TEST_F(RenderSystemTest, MaterialCopiesStayOnTheirObject) {
    auto shared = std::make_shared<Material>();
    shared->color = Color::red();
    MeshRenderer* a = Box("a", {0, 0, 5});
    MeshRenderer* b = Box("b", {1, 0, 5});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives b a copy of its own, so this edit reaches neither a nor the
    // shared original.
    b->material().color = Color::blue();
    EXPECT_EQ(a->sharedMaterial().color, Color::red());
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(b->sharedMaterial().color, Color::blue());
    shared->color = Color::green();  // shared edits reach every renderer still sharing it
    EXPECT_EQ(a->sharedMaterial().color, Color::green());
}

TEST_F(RenderSystemTest, RenderTextureCamerasDrawFirstThenByDepth) {
    Camera* overlay = world.CreateObject("Overlay")->AddComponent<Camera>();
    overlay->depth = 5.0f;
    camera->depth = 1.0f;
    Camera* map = world.CreateObject("MapCamera")->AddComponent<Camera>();
    // The map has the highest depth of the three, so sorting by depth alone would draw it last;
    // its render texture is what puts it first.
    map->depth = 10.0f;
    map->orthographic = true;
    auto rt = system->CreateRenderTexture(256, 256);
    ASSERT_TRUE(rt);
    EXPECT_NE(rt->texture(), 0u);
    map->SetTargetTexture(rt);
    system->DrawFrame();
    const auto& views = null->views();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].target, rt->target());
    EXPECT_EQ(views[0].viewport[2], 256);
    // Target 0 is the screen, where the viewport takes the backend's full width.
    EXPECT_EQ(views[1].target, 0u);
    EXPECT_EQ(views[1].viewport[2], 640);
    // The UI may show the texture but not free it: it belongs to the render texture.
    TextureId shown = rt->texture();
    // This call must have no effect, as the next line shows; only releasing the render texture
    // frees the picture. The id was copied beforehand because texture() returns 0 after the
    // release.
    null->DestroyTexture(shown);
    EXPECT_TRUE(null->HasTexture(shown));
    system->ReleaseRenderTexture(rt);
    EXPECT_EQ(rt->texture(), 0u);
    EXPECT_FALSE(null->HasTexture(shown));
    system->DrawFrame();
    EXPECT_EQ(null->views().size(), 2u);  // a released target draws nothing
}

TEST_F(RenderSystemTest, BadContentValuesAreReportedByName) {
    SceneObject* o = world.CreateObject("Glass");
    auto* r = o->AddComponent<MeshRenderer>();
    r->blend = "Frosted";
    r->material();  // builds the material from the fields
    camera->clearFlags = "Fancy";
    // The camera's text field was changed after the component had been added, so Awake is called
    // by hand to have it read again.
    camera->Awake();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Glass"), std::string::npos);
    EXPECT_NE(errors[0].find("Frosted"), std::string::npos);
    EXPECT_NE(errors[1].find("Fancy"), std::string::npos);
}

TEST_F(RenderSystemTest, EffectsBecomeDynamicBatches) {
    auto* line = world.CreateObject("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 5}, {0, 0, 10}, {1, 0, 15}});
    auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    ps->gameObject()->transform().SetPosition({0, 0, 8});
    // Stopped and cleared, the system emits nothing of its own, so the particle count is exactly
    // what Emit adds.
    ps->Stop(true);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().dynamicBatches, 1);  // no particles: no batch
    ps->Emit(5);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().dynamicBatches, 2);
    // Three points make two line segments of two triangles each, and five particles are two
    // triangles each.
    EXPECT_EQ(system->lastStats().triangles, 4 + 10);
}

TEST_F(RenderSystemTest, RoundShapesLoseSegmentsOnlyWhereTheyCoverFewPixels) {
    // A sphere 1 m across on a 360-pixel-high 60-degree view: 31 px radius at 5 m, 8 px at 20 m, 2 px at 80 m.
    struct Case {
        const char* mesh;
        float distance;
        int level;
    };
    // Pixels per metre at 1 m are 180 / tan(30°) = 312, so a radius of 0.5 m covers 156 divided by
    // the distance. Cube and plane have no coarse version and stay at level 0 however far away
    // they are.
    const Case cases[] = {
        {"sphere", 5, 0}, {"sphere", 20, 1}, {"sphere", 80, 2},  {"cylinder", 5, 0},
        {"cylinder", 80, 2}, {"capsule", 80, 2}, {"cube", 80, 0}, {"plane", 400, 0},
    };
    for (const Case& c : cases) {
        MeshRenderer* r = Box(c.mesh, {0, 0, c.distance});
        r->mesh = c.mesh;
        system->DrawFrame();
        Mesh expected;
        // BuiltInCoarse refuses level 0, and in that case the full shape gives the expected count.
        if (!Mesh::BuiltInCoarse(c.mesh, c.level, expected)) Mesh::BuiltIn(c.mesh, expected);
        EXPECT_EQ(system->lastStats().triangles, static_cast<int>(expected.triangles.size() / 3))
            << c.mesh << " at " << c.distance << " m";
        world.DestroyImmediate(r->gameObject());
    }
}

TEST_F(RenderSystemTest, QualityCapsLayerDistancesAndParticles) {
    camera->layerCullDistances.assign(32, 0.0f);
    camera->layerCullDistances[12] = 100.0f;
    camera->layerCullSpherical = true;
    Box("near tree", {0, 0, 90}, 11);
    Box("far tree", {0, 0, 200}, 11);
    Box("tower", {0, 0, 90}, 12);
    auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    ps->gameObject()->transform().SetPosition({0, 0, 8});
    ps->Stop(true);
    ps->Emit(50);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 3);
    // Three boxes of 12 triangles and 50 particles of 2.
    EXPECT_EQ(system->lastStats().triangles, 3 * 12 + 100);

    RenderQuality quality;
    quality.layerDrawDistances[11] = 150.0f;  // cuts the far tree
    quality.layerDrawDistances[12] = 300.0f;  // the camera's own 100 m is shorter and stays
    // The budget limits what is drawn, not what lives: 20 of the 50 particles leave 40 triangles
    // beside the two remaining boxes.
    quality.particleBudget = 20;
    system->SetQuality(quality);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 2);
    EXPECT_EQ(system->lastStats().triangles, 2 * 12 + 2 * 20);
    // Zero is a real limit, not a missing one: no particle is drawn and the batch disappears with
    // them.
    quality.particleBudget = 0;
    system->SetQuality(quality);
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().dynamicBatches, 0);
    // A default quality lifts the caps again, so the far tree comes back without any change to the
    // scene.
    system->SetQuality(RenderQuality{});
    system->DrawFrame();
    EXPECT_EQ(system->lastStats().instances, 3);
}

TEST_F(RenderSystemTest, RenderTextureCameraAtALowerRateKeepsItsPictureBetweenDraws) {
    ASSERT_TRUE(MapCamera(3));
    std::vector<size_t> views;
    // The first frame always draws the picture, then every third frame.
    for (int frame = 1; frame <= 7; ++frame) {
        // The interval counts frames of the world's clock, so each draw is paired with a
        // BeginFrame.
        world.time().BeginFrame(1.0f / 60.0f);
        system->DrawFrame();
        views.push_back(null->views().size());
    }
    // Two views mean the map was drawn as well: in frame 1 because it has no picture yet, then in
    // frames 3 and 6, the multiples of the interval.
    EXPECT_EQ(views, (std::vector<size_t>{2, 1, 2, 1, 1, 2, 1}));
    // The next frame is the eighth, not a multiple of 3, and yet the screen view must be there.
    camera->renderInterval = 3;  // screen cameras ignore it
    world.time().BeginFrame(1.0f / 60.0f);
    system->DrawFrame();
    EXPECT_EQ(null->views().back().target, 0u);
}

TEST_F(RenderSystemTest, AFullScreenCoverSkipsEveryViewAndMapsDrawRightAfterIt) {
    ASSERT_TRUE(MapCamera(3));
    UIQuad cover;
    // The corners match the backend's 640 x 360 exactly; a cover hides the views only if it spans
    // the whole screen.
    const Vector2 corners[4] = {{0, 0}, {640, 0}, {640, 360}, {0, 360}};
    std::copy(corners, corners + 4, cover.corners);
    UIQuad faded = cover;
    // At half alpha the scene shows through, so the views have to be drawn even though the quad
    // fills the screen.
    faded.color.a = 0.5f;
    struct Step {
        const char* what;
        std::vector<UIQuad> ui;
        size_t views;
    };
    // Frames 2 and 3 are covered; the map owes frame 3, so frame 4 draws it though its rate would not.
    const Step steps[] = {
        {"first frame, both views", {faded}, 2},
        {"covered", {cover}, 0},
        {"covered when the map was due", {cover}, 0},
        {"the flash fading: the map owed", {faded}, 2},
        {"the map off its rate again", {faded}, 1},
        {"the map due", {faded}, 2},
    };
    for (const Step& s : steps) {
        world.time().BeginFrame(1.0f / 60.0f);
        // The quads go in before the draw, because DrawFrame decides from them whether the views
        // can be skipped. The quad itself is still counted in a covered frame.
        null->SubmitUI(s.ui);
        system->DrawFrame();
        EXPECT_EQ(system->lastStats().views, static_cast<int>(s.views)) << s.what;
        EXPECT_EQ(system->lastStats().uiQuads, 1) << s.what;
    }
}

TEST_F(RenderSystemTest, ScreenshotWithoutPixelsFailsLoudly) {
    // The null backend has no pixels to read back, so the call must return false and log an error
    // naming the backend, not write an empty picture.
    EXPECT_FALSE(system->WriteScreenshot(::testing::TempDir() + "/never.png"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("null"), std::string::npos);
}

TEST_F(RenderSystemTest, TexturesLoadOnceAndMissingOnesAreReportedOnce) {
    TextureId a = system->LoadTexture("generated:checker");
    EXPECT_NE(a, 0u);
    EXPECT_EQ(system->LoadTexture("generated:checker"), a);
    EXPECT_EQ(system->LoadTexture("generated:marble"), 0u);
    EXPECT_EQ(system->LoadTexture("Textures/Nowhere.png"), 0u);
    EXPECT_EQ(system->LoadTexture("Textures/Nowhere.png"), 0u);
    // Three loads failed, but two of them asked for the same path, so only two errors are logged.
    // A failed load returns 0, which is never a valid texture here.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(RenderSystemTest, PicturesLoadFromContentAndBrokenOnesAreReported) {
    std::string root = ::testing::TempDir() + "render_textures";
    std::filesystem::create_directories(root + "/Textures");
    // Four bytes per pixel for 4 x 2 pixels, 32 in all, the exact size WritePng asks for.
    std::vector<unsigned char> pixels(4 * 2 * 4, 200);
    std::string error;
    ASSERT_TRUE(RenderSystem::WritePng(root + "/Textures/Brick.png", 4, 2, pixels, error)) << error;
    {
        // The inner block closes the stream, so the text is on disk before the file is loaded.
        std::ofstream broken(root + "/Textures/Broken.png");
        broken << "not a picture";
    }
    Resources resources({root});
    world.SetResources(&resources);
    TextureId brick = system->LoadTexture("Textures/Brick.png");
    EXPECT_NE(brick, 0u);
    EXPECT_TRUE(null->HasTexture(brick));
    EXPECT_EQ(system->LoadTexture("Textures/Broken.png"), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.png"), std::string::npos);
    // Paths that leave the content folders are refused like missing files.
    EXPECT_EQ(system->LoadTexture("../render_textures/Textures/Brick.png"), 0u);
    EXPECT_EQ(errors.size(), 2u);
    // Resources is local and dies before the fixture's world does, so the world must let go of its
    // pointer first.
    world.SetResources(nullptr);
}

TEST_F(RenderSystemTest, TheNullBackendPreparesNothingEachFrameButDrawsOnDemand) {
    Box("Ahead", {0, 0, 10});
    // The per-frame hook is skipped on this backend, while the direct DrawFrame below does the
    // full work.
    system->OnRender(world);
    EXPECT_TRUE(null->views().empty());
    EXPECT_EQ(system->lastStats().instances, 0);
    // Cameras keep working without a drawn frame: what game code reads comes from them.
    Vector3 screen = camera->WorldToScreenPoint({0, 0, 10});
    // A point on the view axis projects to the middle of the picture: half of 640 and half of 360.
    EXPECT_NEAR(screen.x, 320.0f, 0.5f);
    EXPECT_NEAR(screen.y, 180.0f, 0.5f);
    system->DrawFrame();
    ASSERT_EQ(null->views().size(), 1u);
    EXPECT_EQ(system->lastStats().instances, 1);
}

TEST_F(RenderSystemTest, WritePngRefusesAMismatchedPicture) {
    std::string error;
    // A 4 x 4 picture needs 64 bytes and gets 10; the message states the size asked for.
    EXPECT_FALSE(RenderSystem::WritePng(::testing::TempDir() + "/odd.png", 4, 4, std::vector<unsigned char>(10), error));
    EXPECT_NE(error.find("4x4"), std::string::npos);
    // Here the pixels do fit, 4 bytes for one pixel, so only the folder that does not exist can
    // make the call fail.
    EXPECT_FALSE(RenderSystem::WritePng("/nonexistent-folder/x.png", 1, 1, std::vector<unsigned char>(4), error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace rv
