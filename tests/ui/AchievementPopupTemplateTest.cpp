// The shipped medal pop-up slides in from the right and comes to rest where its layout puts it,
// below the tip box, never over the top corner where the HUD's cash and the results header sit.
#include <gtest/gtest.h>

#include "core/BootFixture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"

namespace rv::test {
namespace {

TEST(AchievementPopupTemplate, SlidesInAndRestsWhereItsLayoutPutsIt) {
    BootWorld boot;
    SceneObject* panel = boot.resources.LoadTemplate("UI/AchievementPanel")->Instantiate(boot.world);
    Transform* found = panel->transform().Find("Achievement");
    ASSERT_NE(found, nullptr);
    SceneObject* popup = found->gameObject();
    auto* rect = popup->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Vector2 resting = rect->anchoredPosition;

    popup->SetActive(true);
    RunFrames(boot.world, 1);
    EXPECT_GT(rect->anchoredPosition.x, resting.x + 100.0f) << "starts off to the right";
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, resting.y);
    RunSeconds(boot.world, 1.0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, resting.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, resting.y);
}

}  // namespace
}  // namespace rv::test
