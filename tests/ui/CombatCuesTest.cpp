// The HUD's combat cues: the arcs that point at whoever hurts the hero, the hit marker for shots
// that land, and where the objective pin goes on the screen.
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "ui/DamageIndicator.h"
#include "ui/MinimapIcon.h"
#include "ui/ObjectiveMarker.h"

namespace rv {
namespace {

// One row of the direction table. view is a facing direction, while hero and from are positions,
// so the bearing comes from their difference. With the hero at (5, 0, 5) and fire from (5, 0, 50),
// the source lies due north, which is 90 degrees to the right of a westward view.
struct DirectionCase {
    const char* what;
    Vector3 view;
    Vector3 hero;
    Vector3 from;
    float degrees;  // clockwise from the top of the screen
};

class DamageDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DamageDirection, PointsAtTheShooter) {
    const DirectionCase& c = GetParam();
    // The difference is taken around the circle, so 180 and -180 count as the same bearing. A
    // plain comparison would fail the "behind" row if the function answered with the other sign.
    EXPECT_NEAR(Mathf::DeltaAngle(DamageIndicator::ScreenAngle(c.view, c.hero, c.from), c.degrees), 0.0f, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamageDirection,
    ::testing::Values(DirectionCase{"ahead", {0, 0, 1}, {0, 0, 0}, {0, 0, 30}, 0},
                      DirectionCase{"right", {0, 0, 1}, {0, 0, 0}, {30, 0, 0}, 90},
                      DirectionCase{"behind", {0, 0, 1}, {0, 0, 0}, {0, 0, -30}, 180},
                      DirectionCase{"left", {0, 0, 1}, {0, 0, 0}, {-30, 0, 0}, -90},
                      DirectionCase{"ahead right", {0, 0, 1}, {0, 0, 0}, {20, 0, 20}, 45},
                      DirectionCase{"height does not count", {0, -0.5f, 1}, {0, 0, 0}, {0, 40, 30}, 0},
                      DirectionCase{"facing east, fire from the north is on the left", {1, 0, 0}, {0, 0, 0}, {0, 0, 50}, -90},
                      DirectionCase{"facing west, fire from the north is on the right", {-1, 0, 0}, {5, 0, 5}, {5, 0, 50}, 90},
                      DirectionCase{"facing south, fire from the south is ahead", {0, 0, -1}, {10, 0, 10}, {10, 0, -90}, 0},
                      DirectionCase{"a blast on the hero's own spot shows ahead", {0, 0, 1}, {3, 0, 3}, {3, 1, 3}, 0}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return "Case" + std::to_string(info.index); });

struct PinCase {
    const char* what;
    Vector3 viewport;  // 0..1 from the bottom left, z the depth
    Vector2 anchor;    // 0..1 from the top left
};

class PinPlacement : public ::testing::TestWithParam<PinCase> {};

TEST_P(PinPlacement, StaysOnTheTargetOrAtTheEdgeTowardsIt) {
    const PinCase& c = GetParam();
    // The second argument is the margin kept free at the edges, so x stays within 0.05 to 0.95 and
    // y within 0.1 to 0.9. The vertical axis also flips: a viewport height of 0.6 from the bottom
    // is an anchor of 0.4 from the top.
    Vector2 a = ObjectiveMarker::PinAnchor(c.viewport, {0.05f, 0.1f});
    EXPECT_NEAR(a.x, c.anchor.x, 1e-3f) << c.what;
    EXPECT_NEAR(a.y, c.anchor.y, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PinPlacement,
    ::testing::Values(PinCase{"in view", {0.3f, 0.6f, 20}, {0.3f, 0.4f}}, PinCase{"centre", {0.5f, 0.5f, 5}, {0.5f, 0.5f}},
                      PinCase{"far right, level", {1.8f, 0.5f, 20}, {0.95f, 0.5f}},
                      PinCase{"above and left", {0.5f, 3.0f, 20}, {0.5f, 0.1f}},
                      PinCase{"behind, straight back: the bottom", {0.5f, 0.5f, -10}, {0.5f, 0.9f}},
                      PinCase{"behind and to the left shows on the left", {0.9f, 0.5f, -10}, {0.05f, 0.6125f}}),
    [](const ::testing::TestParamInfo<PinCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MinimapEdge, PointsSitOnTheSquaresEdge) {
    const struct {
        float degrees;
        Vector2 at;
    } cases[] = {{0, {0, -96}}, {90, {96, 0}}, {180, {0, 96}}, {-90, {-96, 0}}, {45, {96, -96}}, {30, {96 * 0.57735f, -96}}};
    for (const auto& c : cases) {
        // Half of the 220 square less the inset of 14 leaves 96 to the edge, with y growing
        // downwards. At 30 degrees y is held at -96 and x is 96 * tan 30, about 55.4.
        Vector2 p = MinimapIcon::EdgePoint(c.degrees, {220, 220}, 14);
        EXPECT_NEAR(p.x, c.at.x, 0.05f) << c.degrees;
        EXPECT_NEAR(p.y, c.at.y, 0.05f) << c.degrees;
    }
    // The picture is a square: this corner point is about 97.6 from the centre, so a radius check
    // against 70 would turn it down.
    EXPECT_TRUE(MinimapIcon::InsidePicture(69, -69, 70));
    EXPECT_FALSE(MinimapIcon::InsidePicture(71, 0, 70));
}

}  // namespace
}  // namespace rv
