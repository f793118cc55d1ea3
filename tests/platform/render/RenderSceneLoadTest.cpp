/*
 * Loads a demo scene from the test data into a full World and checks that the values in the file
 * arrive in the camera, settings, light, material, line and particle components. It then draws one
 * frame on the null backend and reads the statistics and the recorded view. Resources must be set
 * and the render system added before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The demo street is plain content: every render component and field comes from the scene file.
TEST(RenderSceneLoadTest, DemoSceneFillsEveryRenderComponentFromItsFile) {
    World world;
    Resources resources({std::string(RAVOZI_TEST_DATA) + "/render"});
    world.SetResources(&resources);
    auto backend = std::make_unique<NullRenderer>(1280, 720);
    // Ownership of the backend moves into the render system on the next line, so this plain
    // pointer is kept for reading the recorded views and is valid only while that system lives.
    NullRenderer* null = backend.get();
    RenderSystem* render = world.AddSystem<RenderSystem>(world, std::move(backend));
    SceneManager* scenes = world.AddSystem<SceneManager>(world, resources);
    // The scene is loaded within this call, so its objects can be looked up straight away, without
    // running a frame.
    scenes->LoadSceneNow("RenderDemo");

    Camera* cam = Camera::main(world);
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300.0f);
    EXPECT_FLOAT_EQ(cam->LayerCullDistance(12), 500.0f);
    EXPECT_TRUE(cam->layerCullSpherical);
    auto* settings = world.FindObjectOfType<RenderSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 110.0f);
    EXPECT_FLOAT_EQ(world.FindObjectOfType<Light>()->shadowStrength, 0.6f);
    auto* glass = world.Find("Glass")->GetComponent<MeshRenderer>();
    EXPECT_EQ(glass->sharedMaterial().blend, BlendMode::Alpha);
    EXPECT_FLOAT_EQ(glass->sharedMaterial().color.a, 0.45f);
    EXPECT_EQ(world.Find("Laser")->GetComponent<LineRenderer>()->positionCount(), 2);
    EXPECT_TRUE(world.Find("Fire")->GetComponent<ParticleSystem>()->isPlaying());

    // The frame is asked for explicitly, because the per-frame hook prepares nothing on the null
    // backend.
    render->DrawFrame();
    EXPECT_EQ(render->lastStats().instances, 8);  // every shape, the visor child included
    EXPECT_EQ(render->lastStats().culled, 0);
    // The size is asserted, not just expected, since the lines below index the first view.
    ASSERT_EQ(null->views().size(), 1u);
    EXPECT_TRUE(null->views()[0].lighting.fog);
    EXPECT_TRUE(null->views()[0].lighting.sunEnabled);
}

}  // namespace
}  // namespace rv
