#include "ui/XGradient.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

UIQuad Box(float x, float y, float w, float h, Color color = Color::white()) {
    UIQuad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.uvs[0] = {0, 0};
    q.uvs[1] = {1, 0};
    q.uvs[2] = {1, 1};
    q.uvs[3] = {0, 1};
    q.color = color;
    return q;
}

TEST(XGradientTest, BandsRunFromTopColourToBottomColourOverTheWholeGraphic) {
    XGradient g;
    g.topColor = Color::red();
    g.bottomColor = Color::blue();
    // Two glyphs of a text, one above the other: the gradient spans both.
    std::vector<UIQuad> quads{Box(0, 0, 10, 10), Box(0, 30, 10, 10, Color{1, 1, 1, 0.5f})};
    g.ModifyQuads(quads);
    ASSERT_EQ(quads.size(), 10u);  // 10 px high each, 2 px bands
    EXPECT_NEAR(quads.front().color.r, 1.0f - 1.0f / 40.0f, 1e-5);
    EXPECT_NEAR(quads.back().color.b, 1.0f - 1.0f / 40.0f, 1e-5);
    EXPECT_FLOAT_EQ(quads.back().color.a, 0.5f);  // the graphic's own colour still multiplies in
    // The bands tile each glyph exactly, with matching texture coordinates.
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(quads[4].corners[3].y, 10.0f);
    EXPECT_FLOAT_EQ(quads[2].uvs[0].y, 0.4f);
    EXPECT_FLOAT_EQ(quads[2].uvs[3].y, 0.6f);
    for (size_t i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(quads[i].corners[0].y, quads[i - 1].corners[3].y);
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].color.b, quads[i - 1].color.b);
}

TEST(XGradientTest, FlatAndEmptyGraphicsStayWhole) {
    XGradient g;
    std::vector<UIQuad> none;
    g.ModifyQuads(none);
    EXPECT_TRUE(none.empty());
    std::vector<UIQuad> flat{Box(0, 5, 10, 0)};
    g.ModifyQuads(flat);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].color, g.ColorAt(0.5f));
    // A tall picture is split into at most the band limit.
    std::vector<UIQuad> tall{Box(0, 0, 10, 5000)};
    g.ModifyQuads(tall);
    EXPECT_EQ(int(tall.size()), XGradient::kMaxBandsPerQuad);
}

}  // namespace
}  // namespace rv
