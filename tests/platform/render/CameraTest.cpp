/*
 * Checks the mapping between world points, screen pixels and rays, and the choice of the main
 * camera. The fixture adds a render system with a 640x360 null renderer before it creates the
 * camera, and the expected pixels follow from that size. The camera starts at the origin looking
 * along +Z, and tests change its fields or transform and read the result at once, without running
 * frames.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>(640, 360));
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenIsLeftHandedWithBottomLeftOrigin) {
    struct Case {
        Vector3 world;
        float x, y, z;  // expected pixels (NaN: not checked)
    };
    // 60 degrees vertical at 640x360: a point 10 m ahead and tan(30) * 10 m up sits on the top edge.
    float top = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    const Case cases[] = {
        {{0, 0, 10}, 320, 180, 10},
        {{0, top, 10}, 320, 360, 10},
        {{0, -top, 10}, 320, 0, 10},
        {{top * 640.0f / 360.0f, 0, 10}, 640, 180, 10},  // +X is to the right
    };
    // The z result is the distance ahead in metres, not a normalised depth. The horizontal extent
    // is the vertical one times the aspect ratio, 5.77 * 16 / 9 = 10.26 m at this depth.
    for (const Case& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.x, 0.05f);
        EXPECT_NEAR(s.y, c.y, 0.05f);
        EXPECT_NEAR(s.z, c.z, 1e-4f);
    }
}

TEST_F(CameraTest, IsInViewNeedsFrontAndInsideTheScreen) {
    EXPECT_TRUE(camera->IsInView({0, 0, 5}));
    EXPECT_FALSE(camera->IsInView({0, 0, -5}));  // behind, even though it projects to the centre
    EXPECT_FALSE(camera->IsInView({50, 0, 5}));
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(camera->IsInView({0, 0, -5}));
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 70.0f;
    // A height of 70 lands on the top edge at depth 30, since depth plays no part in this
    // projection.
    Vector3 s = camera->WorldToScreenPoint({0, 70, 30});
    EXPECT_NEAR(s.y, 360.0f, 0.05f);
    s = camera->WorldToScreenPoint({70.0f * 640.0f / 360.0f, 0, 30});
    EXPECT_NEAR(s.x, 640.0f, 0.05f);
}

TEST_F(CameraTest, ViewportRectScalesIntoItsPartOfTheScreen) {
    // The view covers pixels 320 to 640, so its centre lands on 480, and the aspect comes from the
    // part, not from the whole screen.
    camera->rectX = 0.5f;
    camera->rectWidth = 0.5f;
    EXPECT_EQ(camera->pixelWidth(), 320);
    Vector3 s = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 480.0f, 0.05f);
    EXPECT_NEAR(camera->aspect(), 320.0f / 360.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
    camera->transform().SetPosition({3, 2, 1});
    camera->transform().SetEulerAngles({20, 40, 0});
    Vector3 target{5, 1, 12};
    Vector3 s = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay({s.x, s.y});
    // Measured from the ray's own origin, which need not be the camera's position. A dot product
    // of 1 means that the ray passes through the target.
    Vector3 toTarget = (target - ray.origin()).normalized();
    EXPECT_NEAR(Vector3::Dot(ray.direction(), toTarget), 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheMainCameraTag) {
    Camera* other = world.CreateObject("Map")->AddComponent<Camera>();
    // With no tagged camera, the first one created is returned here. A tagged one takes over, but
    // only while it is enabled.
    EXPECT_EQ(Camera::main(world), camera);
    other->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), camera);
}

}  // namespace
}  // namespace rv
