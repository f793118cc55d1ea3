#pragma once
// A UI picture that shows a whole texture rather than a sprite: a camera's render texture (the
// map) or any texture the renderer made. Draws nothing while it has no texture, or once its
// render texture was released, so a missing picture never shows up as a white box.
#include <memory>

#include "platform/scene/FieldTable.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

class RenderTexture;

class RawImage : public UIGraphic {
public:
    static void DescribeFields(FieldTable& f);

    // The part of the texture shown: x, y of its top-left corner and width, height, in 0..1.
    Vector2 uvPosition{0.0f, 0.0f};
    Vector2 uvSize{1.0f, 1.0f};

    void SetTexture(TextureId texture);
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture);
    // What is drawn now (0: nothing).
    TextureId texture() const;

    void Emit(UISystem& ui, const RectTransform& rect, std::vector<UIQuad>& out) override;

private:
    TextureId texture_ = 0;
    std::shared_ptr<RenderTexture> renderTexture_;
};

}  // namespace rv
