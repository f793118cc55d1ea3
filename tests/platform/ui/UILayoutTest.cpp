/*
 * Checks how anchors, pivots, canvas scale, rotation and sort order turn into window rectangles
 * and hits, and how a virtual joystick turns a finger's position into axis values. The layout
 * tests set fields, call UpdateLayout and then read the result; the joystick test runs whole
 * frames instead. Window y grows downwards, so an anchor y of 1 is the bottom edge.
 */
#include <gtest/gtest.h>

#include "platform/input/VirtualJoystick.h"
#include "platform/ui/UITestScene.h"

namespace rv {
namespace {

TEST(UILayout, AnchorsPivotAndOffsetsPlaceTheRect) {
    UITestScene s;
    SceneObject* bar = s.world.CreateObject("Bar", s.canvasObject);
    auto* rt = bar->AddComponent<RectTransform>();
    // Stretched along the bottom edge with 10 units of margin, 50 high, hanging from its bottom.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -10};
    // Stretched in x, the width is the parent's plus this value: 1280 - 20 = 1260, centred on 640,
    // so the left edge is at 10. In y both anchors are equal, so 50 is the height itself: the
    // bottom is at 720 - 10 = 710 and the top at 660.
    rt->sizeDelta = {-20, 50};
    SceneObject* icon = s.world.CreateObject("Icon", bar);
    auto* irt = icon->AddComponent<RectTransform>();
    irt->anchorMin = irt->anchorMax = {1, 0.5f};  // right middle of the bar
    irt->pivot = {1, 0.5f};
    irt->sizeDelta = {30, 30};
    s.ui->UpdateLayout(s.world);
    UIRect r = rt->WindowBounds();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 660);
    EXPECT_FLOAT_EQ(r.width, 1260);
    EXPECT_FLOAT_EQ(r.height, 50);
    // The icon's pivot sits on the right middle of the bar, (1270, 685), so its left edge is 1270
    // - 30 = 1240 and its top 685 - 15 = 670.
    UIRect i = irt->WindowBounds();
    EXPECT_FLOAT_EQ(i.x, 1240);
    EXPECT_FLOAT_EQ(i.y, 670);
}

TEST(UILayout, CanvasScalesTheReferenceResolutionToTheWindow) {
    UITestScene s;
    SceneObject* o = s.Element("Box", 100, 100, 200, 100);
    // Both sides grow by 1.5 (1920 / 1280 and 1080 / 720), so it does not matter here which one is
    // matched.
    s.ui->SetScreenSize({1920, 1080});
    s.ui->UpdateLayout(s.world);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 1.5f);
    UIRect r = o->GetComponent<RectTransform>()->WindowBounds();
    EXPECT_FLOAT_EQ(r.x, 150);
    EXPECT_FLOAT_EQ(r.width, 300);
    // A wider window with matching on height keeps heights.
    s.canvas->matchWidthOrHeight = 1;
    // The height gives 720 / 720 = 1, where matching the width would give 2.
    s.ui->SetScreenSize({2560, 720});
    s.ui->UpdateLayout(s.world);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 1.0f);
}

TEST(UILayout, TurningAnElementBetweenLayoutsTurnsItsCorners) {
    UITestScene s;
    SceneObject* o = s.Element("Needle", 100, 100, 200, 20);
    auto* rt = o->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};  // turns about its centre
    rt->anchoredPosition = {200, 110};
    UIRect flat{100, 100, 200, 20};
    UIRect upright{190, 10, 20, 200};  // a quarter turn about the centre (200, 110)
    struct Step {
        float roll;
        UIRect bounds;
    };
    // The repeated 90 checks that an unchanged turn is not applied twice, the return to 0 that
    // nothing of it remains. A turn by -90 covers the same upright box.
    for (Step step : {Step{0, flat}, Step{90, upright}, Step{90, upright}, Step{0, flat}, Step{-90, upright}}) {
        o->transform().SetLocalRotation(Quaternion::Euler(0, 0, step.roll));
        s.ui->UpdateLayout(s.world);
        UIRect r = rt->WindowBounds();
        EXPECT_NEAR(r.x, step.bounds.x, 1e-3f) << step.roll;
        EXPECT_NEAR(r.y, step.bounds.y, 1e-3f) << step.roll;
        EXPECT_NEAR(r.width, step.bounds.width, 1e-3f) << step.roll;
        EXPECT_NEAR(r.height, step.bounds.height, 1e-3f) << step.roll;
    }
}

TEST(UILayout, HigherSortOrderCanvasDrawsAndHitsOnTop) {
    UITestScene s;
    SceneObject* overlay = s.world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 5;
    s.canvas->sortOrder = 0;
    Button* hud = s.LoggedButton("Hud", 0, 0, 200, 200);
    Button* top = s.LoggedButton("Top", 0, 0, 200, 200, overlay);
    // Created first, but the overlay canvas sorts above.
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({50, 50}), top);
    overlay->GetComponent<Canvas>()->sortOrder = -1;
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({50, 50}), hud);
}

TEST(VirtualJoystickTest, DragSetsAxesWithDeadZoneAndReleaseZeroes) {
    UITestScene s;
    SceneObject* area = s.Element("JoystickLeft", 0, 320, 400, 400);
    area->AddComponent<Image>();
    auto* stick = area->AddComponent<VirtualJoystick>();
    stick->radius = 100;
    stick->deadZone = 0.2f;
    SceneObject* knob = s.Element("Knob", 150, 150, 100, 100, area);
    stick->knob = Ref<SceneObject>(knob);
    VirtualInput& in = s.input->input();
    s.Frame("0 touch 4 down 100 500");  // re-centres on the finger
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    // The axis counts from where the finger went down: (110 - 100) / 100 = 0.1.
    s.Frame("0 touch 4 move 110 500");  // 0.1 of the radius: inside the dead zone
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    s.Frame("0 touch 4 move 160 500");
    // Taking off the dead zone and dividing by what is left lets the axis rise from 0 at the
    // zone's edge without a jump and still reach 1.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-5f);  // (0.6 - 0.2) / 0.8
    s.Frame("0 touch 4 move 100 200");  // far up, outside the area: clamped to a full push
    // The finger is 300 pixels up, three times the radius. Up is positive on the axis although
    // window y falls.
    EXPECT_NEAR(in.GetAxis("Vertical"), 1.0f, 1e-5f);
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.0f, 1e-5f);
    s.Frame("0 touch 4 up 100 200");
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.0f);
    // Release also returns the knob to the place it was given at the start.
    EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition, Vector2(150, 150));
}

}  // namespace
}  // namespace rv
