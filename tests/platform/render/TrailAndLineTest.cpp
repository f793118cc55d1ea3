#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

TEST(TrailRendererTest, RecordsMovementAndForgetsOldPoints) {
    World world;
    SceneObject* bullet = world.CreateObject("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int frame = 0; frame < 10; ++frame) {
        world.time().BeginFrame(0.1f);
        bullet->transform().SetPosition({0, 0, static_cast<float>(frame)});
        trail->LateUpdate();
    }
    // Points live 0.5 s: the last five or six frames are kept.
    EXPECT_GE(trail->positionCount(), 5);
    EXPECT_LE(trail->positionCount(), 6);
    DynamicBatch b;
    trail->BuildGeometry({10, 0, 5}, b);
    EXPECT_EQ(b.vertices.size(), static_cast<size_t>(trail->positionCount()) * 2);
    // Small moves below the minimum distance add nothing.
    world.time().BeginFrame(0.01f);
    bullet->transform().SetPosition({0, 0, 9.1f});
    int before = trail->positionCount();
    trail->LateUpdate();
    EXPECT_EQ(trail->positionCount(), before);
    // Re-enabling (pooled objects) starts a fresh trail.
    trail->SetEnabled(false);
    trail->SetEnabled(true);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(LineRendererTest, RibbonFacesTheCameraWithWidthAndColourBlend) {
    World world;
    auto* line = world.CreateObject("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 10}});
    line->startWidth = 2.0f;
    line->endWidth = 0.0f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    DynamicBatch b;
    line->BuildGeometry({0, 10, 5}, b);  // camera above: the ribbon lies flat in XZ
    ASSERT_EQ(b.vertices.size(), 4u);
    EXPECT_EQ(b.indices.size(), 6u);
    EXPECT_NEAR(std::fabs(b.vertices[0].position.x), 1.0f, 1e-4f);
    EXPECT_NEAR(b.vertices[0].position.y, 0.0f, 1e-4f);
    EXPECT_EQ(b.vertices[0].color, Color::red());
    EXPECT_EQ(b.vertices[3].color, Color::blue());

    line->useWorldSpace = false;
    line->transform().SetPosition({5, 0, 0});
    DynamicBatch local;
    line->BuildGeometry({0, 10, 5}, local);
    // The ribbon is centred on the moved points.
    Vector3 middle = (local.vertices[0].position + local.vertices[1].position) * 0.5f;
    EXPECT_NEAR(middle.x, 5.0f, 1e-4f);

    line->SetPosition(3, {1, 1, 1});  // grows the list
    EXPECT_EQ(line->positionCount(), 4);
    line->loop = true;
    DynamicBatch loop;
    line->BuildGeometry({0, 10, 5}, loop);
    EXPECT_EQ(loop.vertices.size(), 10u);  // closes back to the first point
}

}  // namespace
}  // namespace rv
