#pragma once
// A UI text (UTF-8) in a TrueType face: size in canvas units, colour, outline, alignment in its
// rectangle and word wrapping. Laid out at the window's pixel size so it stays crisp; drawn from
// a texture that is remade only when the text or its look changes.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"

namespace rv {

class Text : public UIGraphic {
public:
    static void DescribeFields(FieldTable& f);
    Text() { raycastTarget = false; }
    ~Text() override;

    std::string text;
    std::string font;  // face name in the font folder; "" for DejaVuSans
    int fontSize = 24;
    // UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
    // LowerCenter, LowerRight.
    std::string alignment = "UpperLeft";
    bool wrap = true;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 1.0f;  // canvas units

    // Lays the text out for the rectangle's current layout; false without a usable font.
    bool UpdateLayout(UISystem& ui, const RectTransform& rect);
    const TextLayout& layout() const { return layout_; }
    // Where the laid-out text sits, in the rectangle's space (canvas units).
    const UIRect& textBounds() const { return bounds_; }

    void Emit(UISystem& ui, const RectTransform& rect, std::vector<UIQuad>& out) override;
    void OnDestroy() override;

private:
    void ReleaseTextures();
    void RenderTextures(UISystem& ui);

    TextLayout layout_;
    UIRect bounds_;
    // What the layout was built from: compared field by field each frame, without building a key.
    bool laidOut_ = false;
    std::string laidOutFont_, laidOutText_;
    int laidOutWrap_ = 0;
    int pixelSize_ = 0;
    int outlinePixels_ = 0;
    float pixelScale_ = 1.0f;
    bool texturesStale_ = true;
    TextureId texture_ = 0;
    TextureId outlineTexture_ = 0;
    UISystem* textureOwner_ = nullptr;
    uint64_t rendererGeneration_ = 0;
};

}  // namespace rv
