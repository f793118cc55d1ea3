/*
 * Checks when UI quads hide a 640 by 360 window completely. The first test puts single quads,
 * built by Box and then altered, through a table of cases; the second passes whole lists and also
 * asks which covering quad comes last.
 */
#include "platform/render/ScreenCover.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

// Corners run round the outline from (left, top), so swapped arguments, as in Box(640, 360, 0, 0),
// start at the opposite corner and still span the same area.
UIQuad Box(float left, float top, float right, float bottom) {
    UIQuad q;
    q.corners[0] = {left, top};
    q.corners[1] = {right, top};
    q.corners[2] = {right, bottom};
    q.corners[3] = {left, bottom};
    return q;
}

TEST(ScreenCoverTest, OnlyAnOpaquePlainBoxOverTheWholeWindowCovers) {
    struct Case {
        const char* what;
        UIQuad quad;
        bool covers;
    };
    UIQuad translucent = Box(0, 0, 640, 360);
    translucent.color.a = 0.99f;
    UIQuad textured = Box(0, 0, 640, 360);
    textured.texture = 7;
    UIQuad clippedInside = Box(0, 0, 640, 360);
    clippedInside.clipped = true;
    // The quad still spans the window; only the clip, 320 of 640 wide, makes this case fail.
    const float inside[4] = {0, 0, 320, 360};
    std::copy(inside, inside + 4, clippedInside.clipRect);
    UIQuad clippedToWindow = clippedInside;
    const float window[4] = {0, 0, 640, 360};
    std::copy(window, window + 4, clippedToWindow.clipRect);
    UIQuad rotated = Box(0, 0, 640, 360);
    // Moving one corner slopes the top edge from (0, 0) to (700, 20), which leaves a wedge of the
    // window bare.
    rotated.corners[1] = {700, 20};
    UIQuad black = Box(0, 0, 640, 360);
    black.color = Color::black();
    const Case cases[] = {
        {"white box over the window", Box(0, 0, 640, 360), true},
        {"larger than the window", Box(-10, -10, 700, 400), true},
        {"mirrored corners", Box(640, 360, 0, 0), true},
        {"opaque black", black, true},
        {"a pixel short on the right", Box(0, 0, 639, 360), false},
        {"a pixel short at the top", Box(0, 1, 640, 360), false},
        {"not quite opaque", translucent, false},
        {"a picture may be transparent", textured, false},
        {"clipped to half the window", clippedInside, false},
        {"clipped to the window", clippedToWindow, true},
        {"not an upright box", rotated, false},
    };
    for (const Case& c : cases) EXPECT_EQ(UICoversScreen({c.quad}, 640, 360), c.covers) << c.what;
}

TEST(ScreenCoverTest, AnyCoveringQuadCountsAndNoUICoversNothing) {
    EXPECT_FALSE(UICoversScreen({}, 640, 360));
    UIQuad button = Box(10, 10, 100, 40);
    EXPECT_TRUE(UICoversScreen({button, Box(0, 0, 640, 360), button}, 640, 360));
    EXPECT_FALSE(UICoversScreen({button, button}, 640, 360));
    // Quads 1 and 3 both cover; the higher index wins.
    EXPECT_EQ(LastCoveringQuad({button, Box(0, 0, 640, 360), button, Box(0, 0, 640, 360), button}, 640, 360), 3);
    EXPECT_EQ(LastCoveringQuad({button}, 640, 360), -1);
}

}  // namespace
}  // namespace rv
