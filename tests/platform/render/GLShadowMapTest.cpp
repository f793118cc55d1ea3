// Where the sun's shadow box sits: it moves in whole steps, holds while the camera sways over a
// step's edge, and follows when the camera goes on or the sun turns. No GL is needed for it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/GLFunctions.h"
#include "platform/render/GLShadowMap.h"

namespace rv {
namespace {

bool Same(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

class ShadowBoxTest : public ::testing::Test {
protected:
    // One step of the box in metres, along the sun's right-hand axis (world +X for a sun straight down).
    const float step = 2.0f * GLShadowMap::kRange * 0.6f / GLShadowMap::kDefaultSize * GLShadowMap::kStepTexels;
    const Vector3 down = Vector3::down();
    const Vector3 north = Vector3::forward();
    GLFunctions gl;
    GLShadowMap map{gl};
};

TEST_F(ShadowBoxTest, TheFirstPlaceIsTheCamerasOwnBox) {
    const Vector3 camera{13.0f, 2.0f, -7.0f};
    EXPECT_TRUE(Same(map.Place(camera, north, down), GLShadowMap::LightMatrix(camera, north, down)));
}

TEST_F(ShadowBoxTest, ASwayOverAStepsEdgeKeepsTheBox) {
    const Vector3 edge{step * 3.0f, 0.0f, 0.0f};
    const Matrix4x4 first = map.Place(edge + Vector3{0.1f * step, 0, 0}, north, down);
    for (float sway : {-0.3f, 0.2f, -0.45f, 0.4f, 0.0f})
        EXPECT_TRUE(Same(map.Place(edge + Vector3{sway * step, 0, 0}, north, down), first)) << sway;
    // The camera's own box changes at the edge; the held one does not.
    EXPECT_FALSE(Same(GLShadowMap::LightMatrix(edge + Vector3{-0.3f * step, 0, 0}, north, down), first));
}

TEST_F(ShadowBoxTest, TheBoxFollowsACameraThatGoesOnOrASunThatTurns) {
    const Vector3 start{step * 3.2f, 0.0f, 0.0f};
    const Matrix4x4 first = map.Place(start, north, down);
    const Vector3 further = start + Vector3{2.0f * step, 0, 0};
    EXPECT_TRUE(Same(map.Place(further, north, down), GLShadowMap::LightMatrix(further, north, down)));
    const Vector3 tilted = Vector3{0.2f, -1.0f, 0.1f}.normalized();
    EXPECT_TRUE(Same(map.Place(start, north, tilted), GLShadowMap::LightMatrix(start, north, tilted)));
    EXPECT_FALSE(Same(map.Place(start, north, tilted), first));
}

TEST_F(ShadowBoxTest, TilesOfASphereCoverItsSquareInThePicture) {
    const Matrix4x4 box = GLShadowMap::LightMatrix(Vector3::zero(), north, down);
    EXPECT_EQ(GLShadowMap::TileRectangle(0), 0u);
    EXPECT_EQ(GLShadowMap::TileRectangle(1ull | 1ull << 9), 1ull | 1ull << 1 | 1ull << 8 | 1ull << 9);
    // A huge sphere covers the whole picture; a small one a tile or a few.
    EXPECT_EQ(map.TilesOf(box, Vector3::zero(), 500.0f), ~0ull);
    const uint64_t small = map.TilesOf(box, {0, 0, 10}, 0.5f);
    EXPECT_NE(small, 0u);
    EXPECT_LE(__builtin_popcountll(small), 4);
}

}  // namespace
}  // namespace rv
