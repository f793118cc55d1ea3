/*
 * Checks that a raw image draws one textured quad over its rectangle and none while it has no live
 * texture.
 */
#include "platform/ui/RawImage.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTexture.h"
#include "platform/ui/UITestScene.h"

namespace rv {
namespace {

TEST(RawImage, ShowsItsRenderTextureOverItsRectangleAndNothingOnceReleased) {
    UITestScene s;
    auto* picture = s.Element("Minimap", 10, 20, 200, 100)->AddComponent<RawImage>();
    EXPECT_TRUE(s.ui->BuildQuads(s.world).empty());  // no texture yet: no white box

    auto target = std::make_shared<RenderTexture>(256, 256, RenderTargetId(3), TextureId(7));
    picture->SetRenderTexture(target);
    picture->uvPosition = {0.25f, 0.0f};
    // The window starts at 0.25 and is 0.5 wide, so its right edge lies at u = 0.75.
    picture->uvSize = {0.5f, 1.0f};
    std::vector<UIQuad> q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, 7u);
    EXPECT_EQ(q[0].corners[0], Vector2(10, 20));
    // Corner 2 is opposite corner 0: 10 + 200 and 20 + 100.
    EXPECT_EQ(q[0].corners[2], Vector2(210, 120));
    EXPECT_FLOAT_EQ(q[0].uvs[0].x, 0.25f);
    EXPECT_FLOAT_EQ(q[0].uvs[2].x, 0.75f);
    EXPECT_FLOAT_EQ(q[0].uvs[2].y, 1.0f);

    target->MarkReleased();
    EXPECT_TRUE(s.ui->BuildQuads(s.world).empty());

    // A plain texture takes over from the released render texture, so the quad comes back.
    picture->SetTexture(TextureId(9));
    q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, 9u);
}

}  // namespace
}  // namespace rv
