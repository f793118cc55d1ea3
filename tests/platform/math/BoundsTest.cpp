/*
 * Checks the axis-aligned box: its corners, growing, containment, overlap, nearest point and ray
 * entry. A box is built from its centre and full size, and most tests measure against one shared
 * box reaching from -1 to 1. Faces count as part of the box throughout, for points, touching boxes
 * and grazing rays alike.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "platform/math/Bounds.h"

namespace rv {
namespace {

const Bounds kUnitBox({0, 0, 0}, {2, 2, 2});  // -1..1 on every axis

TEST(Bounds, CentreSizeMinMax) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents(), Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), b);
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds b = kUnitBox;
    b.Encapsulate(Vector3{0.5f, 0, 0});
    EXPECT_EQ(b, kUnitBox);
    // Only the sides the point lies beyond move: max x goes to 3 and min y to -2, while z stays as
    // it was.
    b.Encapsulate(Vector3{3, -2, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // This box spans 9.5 to 10.5 on z, so only max z changes.
    b.Encapsulate(Bounds({0, 0, 10}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(3, 1, 10.5f));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    Bounds grown = kUnitBox;
    // Expand adds to the full size, so each face moves out by half the amount: 2 + 1 = 3.
    grown.Expand(1.0f);
    EXPECT_EQ(grown.size(), Vector3(3, 3, 3));
}

TEST(Bounds, ContainsCountsTheFaces) {
    struct Case { Vector3 point; bool inside; };
    for (Case c : {Case{{0, 0, 0}, true}, Case{{1, 1, 1}, true}, Case{{-1, 0, 0.5f}, true}, Case{{1.01f, 0, 0}, false},
                   Case{{0, -1.5f, 0}, false}, Case{{0, 0, 2}, false}}) {
        EXPECT_EQ(kUnitBox.Contains(c.point), c.inside) << c.point;
    }
}

TEST(Bounds, IntersectsIncludesTouching) {
    struct Case { Bounds other; bool hits; const char* what; };
    const Case cases[] = {
        {Bounds({1, 1, 1}, {1, 1, 1}), true, "overlapping corner"},
        {Bounds({2, 0, 0}, {2, 2, 2}), true, "touching face"},
        {Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true, "inside"},
        {Bounds({0, 0, 0}, {10, 10, 10}), true, "around"},
        {Bounds({3, 0, 0}, {2, 2, 2}), false, "apart on x"},
        {Bounds({0, -3, 0}, {2, 2, 2}), false, "apart on y"},
        {Bounds({0, 0, 3}, {2, 2, 2}), false, "apart on z"},
    };
    // Asked both ways round, since overlap must not depend on which box does the asking.
    for (const Case& c : cases) {
        EXPECT_EQ(kUnitBox.Intersects(c.other), c.hits) << c.what;
        EXPECT_EQ(c.other.Intersects(kUnitBox), c.hits) << c.what;
    }
}

TEST(Bounds, ClosestPointClampsOntoTheBox) {
    EXPECT_EQ(kUnitBox.ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    // Each axis is clamped on its own: 5 becomes 1, 0.5 stays and -9 becomes -1.
    EXPECT_EQ(kUnitBox.ClosestPoint({5, 0.5f, -9}), Vector3(1, 0.5f, -1));
    EXPECT_FLOAT_EQ(kUnitBox.SqrDistance({3, 0, 0}), 4.0f);
    EXPECT_FLOAT_EQ(kUnitBox.SqrDistance({0, 0, 0}), 0.0f);
}

// The distance is in world units, not multiples of the given direction: the diagonal ray enters at
// (-1, 0, -1), which is 4 x sqrt(2) from its origin. A zero direction component can only hit when
// the origin already lies within the box on that axis, faces included.
TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    struct Case { Vector3 origin, direction; bool hits; float distance; const char* what; };
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4.0f, "head on"},
        {{-5, 0, -5}, {1, 0, 1}, true, 5.6568542f, "diagonal"},
        {{0, 0, 0}, {1, 0, 0}, true, 0.0f, "starts inside"},
        {{0, 0, -5}, {0, 0, -1}, false, 0.0f, "pointing away"},
        {{0, 2, -5}, {0, 0, 1}, false, 0.0f, "parallel above"},
        {{0, 1, -5}, {0, 0, 1}, true, 4.0f, "grazing the top face"},
        {{3, 0, -5}, {0, 0.1f, 1}, false, 0.0f, "passes beside"},
        {{0, 0, 0}, {0, 0, 0}, true, 0.0f, "no direction, inside"},
        {{5, 0, 0}, {0, 0, 0}, false, 0.0f, "no direction, outside"},
    };
    for (const Case& c : cases) {
        // Starts at a value no hit can report, so a hit that leaves the distance unwritten fails.
        // On a miss the distance is not checked.
        float distance = -1.0f;
        EXPECT_EQ(kUnitBox.IntersectRay(Ray(c.origin, c.direction), distance), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
        }
    }
}

}  // namespace
}  // namespace rv
