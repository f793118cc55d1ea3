// A position tween on an interface object moves it on screen, which means its layout rectangle.
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "support/FrameRunner.h"
#include "ui/XTweenPosition.h"

namespace rv {
namespace {

TEST(XTweenPosition, MovesTheAnchoredPositionOfInterfaceObjectsAndTheTransformOfOthers) {
    World world;
    SceneObject* panel = world.CreateObject("PopUp");
    panel->SetActive(false);  // woken below, once placed, as a template would
    auto* rect = panel->AddComponent<RectTransform>();
    rect->anchoredPosition = {10.0f, 20.0f};
    auto* slide = panel->AddComponent<XTweenPosition>();
    slide->relativeToObject = true;
    slide->from = {0.0f, 0.0f, 0.0f};
    slide->to = {0.0f, -64.0f, 0.0f};
    slide->duration = 0.5f;
    panel->SetActive(true);

    SceneObject* prop = world.CreateObject("Prop");
    auto* lift = prop->AddComponent<XTweenPosition>();
    lift->to = {0.0f, 2.0f, 0.0f};
    lift->duration = 0.5f;

    test::RunSeconds(world, 1.0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -44.0f);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(prop->transform().localPosition().y, 2.0f);
}

}  // namespace
}  // namespace rv
