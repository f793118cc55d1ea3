/*
 * Checks rectangle edges, point containment and overlap. A rectangle may carry a negative width or
 * height, and the tests require it to behave like the normalised one covering the same area. Edges
 * follow one rule throughout: the minimum belongs to the rectangle and the maximum does not.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "platform/math/Rect.h"

namespace rv {
namespace {

TEST(Rect, EdgesCentreAndMinMaxRect) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.yMax(), 70.0f);
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_EQ(r.min(), Vector2(10, 20));
    EXPECT_EQ(r.max(), Vector2(110, 70));
    EXPECT_EQ(r.size(), Vector2(100, 50));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), r);
    // Starting at the far corner with negative size covers the same area: 110 - 100 = 10 and 70 -
    // 50 = 20.
    EXPECT_EQ(Rect(110, 70, -100, -50).normalized(), r);
}

TEST(Rect, ContainsIsHalfOpen) {
    Rect r(0, 0, 10, 10);
    struct Case { Vector2 point; bool inside; };
    // Leaving out the maximum edges means a point on the border between two adjoining rectangles
    // belongs to one of them, not both.
    for (Case c : {Case{{5, 5}, true}, Case{{0, 0}, true}, Case{{10, 5}, false}, Case{{5, 10}, false},
                   Case{{9.99f, 9.99f}, true}, Case{{-0.01f, 5}, false}}) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    }
    // This rectangle runs backwards from 10 to 0 on both axes, so the middle is still inside.
    EXPECT_TRUE(Rect(10, 10, -10, -10).Contains({5, 5}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r(0, 0, 10, 10);
    struct Case { Rect other; bool overlaps; const char* what; };
    // The last row covers 5 to 15 on each axis once its negative size is resolved.
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true, "corner"},
        {Rect(2, 2, 2, 2), true, "inside"},
        {Rect(-5, -5, 30, 30), true, "around"},
        {Rect(10, 0, 5, 5), false, "touching edge"},
        {Rect(0, 11, 5, 5), false, "above"},
        {Rect(15, 15, -10, -10), true, "negative size"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.what;
        // Overlap has to give the same answer whichever rectangle asks.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.what;
    }
}

}  // namespace
}  // namespace rv
