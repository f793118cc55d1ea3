/*
 * Lays out a text at window pixel size, renders it to a fill texture and an optional outline
 * texture, and draws each as one quad. Emit drives this: UpdateLayout rebuilds the lines when
 * their inputs change and marks the textures stale, then RenderTextures remakes them if needed.
 * Layout sizes are in pixels, while the bounds are divided by the pixel scale to return to canvas
 * units. Texture ids are tied to one UISystem and its renderer generation, and are dropped without
 * freeing when either changes.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Str.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace rv {

void Text::DescribeFields(FieldTable& f) {
    f.Add("text", &Text::text)
        .Add("font", &Text::font)
        .Add("fontSize", &Text::fontSize)
        .Add("color", &Text::color)
        .Add("alignment", &Text::alignment)
        .Add("wrap", &Text::wrap)
        .Add("outline", &Text::outline)
        .Add("outlineColor", &Text::outlineColor)
        .Add("outlineWidth", &Text::outlineWidth)
        .Add("raycastTarget", &Text::raycastTarget);
}

Text::~Text() = default;

namespace {
// Horizontal and vertical placement fractions of an alignment name.
Vector2 AlignmentFractions(const std::string& a) {
    // Names that match nothing keep 0, meaning left or top; "MiddleRight" gives x 1 and y 0.5.
    Vector2 f{0, 0};
    if (a.find("Center") != std::string::npos) f.x = 0.5f;
    if (a.find("Right") != std::string::npos) f.x = 1.0f;
    if (a.rfind("Middle", 0) == 0) f.y = 0.5f;
    if (a.rfind("Lower", 0) == 0) f.y = 1.0f;
    return f;
}
}  // namespace

bool Text::UpdateLayout(UISystem& ui, const RectTransform& rt) {
    // The floor keeps the divisions by pixelScale_ below finite when the window scale is zero.
    pixelScale_ = std::max(rt.windowScale(), 1e-4f);
    // Font size 24 at scale 1.5 gives 36 pixels.
    int pixelSize = std::max(1, int(std::lround(float(fontSize) * pixelScale_)));
    int outlinePixels = outline ? std::max(1, int(std::lround(outlineWidth * pixelScale_))) : 0;
    // Rounded down so lines stay inside the rectangle: width 100.5 at scale 1.5 gives 150. The
    // minimum is 1 because 0 means no wrapping to TextLayout.
    int wrapPixels = wrap ? std::max(1, int(std::floor(rt.rect().width * pixelScale_))) : 0;
    if (!laidOut_ || pixelSize != pixelSize_ || wrapPixels != laidOutWrap_ || outlinePixels != outlinePixels_ ||
        text != laidOutText_ || font != laidOutFont_) {
        const Font* f = ui.fonts().Get(font, pixelSize);
        // The remembered inputs are left as they were, so a changed text or font is tried again on
        // the next call.
        if (!f) return false;
        layout_ = TextLayout::Build(*f, text, wrapPixels);
        laidOut_ = true;
        laidOutFont_ = font;
        laidOutText_ = text;
        laidOutWrap_ = wrapPixels;
        pixelSize_ = pixelSize;
        outlinePixels_ = outlinePixels;
        texturesStale_ = true;
    }
    // Worked out on every call, since the rectangle can move or grow without the lines changing.
    Vector2 frac = AlignmentFractions(alignment);
    float w = float(layout_.width + 2 * outlinePixels_) / pixelScale_;
    float h = float(layout_.height + 2 * outlinePixels_) / pixelScale_;
    const UIRect& r = rt.rect();
    // The block hangs out of the rectangle evenly when it is larger (centred texts stay centred).
    bounds_ = {r.x + (r.width - w) * frac.x, r.y + (r.height - h) * frac.y, w, h};
    return true;
}

void Text::ReleaseTextures() {
    Renderer* renderer = textureOwner_ ? textureOwner_->renderer() : nullptr;
    // Textures are destroyed only by the renderer generation that made them; otherwise the ids are
    // just cleared.
    if (renderer && textureOwner_->rendererGeneration() == rendererGeneration_) {
        if (texture_) renderer->DestroyTexture(texture_);
        if (outlineTexture_) renderer->DestroyTexture(outlineTexture_);
    }
    texture_ = outlineTexture_ = 0;
}

void Text::OnDestroy() {
    ReleaseTextures();
    textureOwner_ = nullptr;
}

// Needs a successful UpdateLayout and a renderer, both of which Emit checks first.
void Text::RenderTextures(UISystem& ui) {
    Renderer* renderer = ui.renderer();
    if (textureOwner_ != &ui || rendererGeneration_ != ui.rendererGeneration()) {
        texture_ = outlineTexture_ = 0;  // the old renderer took its textures with it
        textureOwner_ = &ui;
        rendererGeneration_ = ui.rendererGeneration();
        texturesStale_ = true;
    }
    if (!texturesStale_ && texture_) return;
    const Font* f = ui.fonts().Get(font, pixelSize_);
    if (!f) return;
    int op = outlinePixels_;
    // The outline adds its width on both sides: a layout 100 wide with a 2 pixel outline needs
    // 104. An empty layout still gives at least one pixel.
    int w = std::max(1, layout_.width + 2 * op), h = std::max(1, layout_.height + 2 * op);
    float hx = AlignmentFractions(alignment).x;
    std::vector<unsigned char> fill, edge;
    if (ui.drawsGlyphs()) {
        fill.assign(size_t(w) * size_t(h) * 4, 0);
        if (op > 0) edge.assign(fill.size(), 0);
    }
    for (size_t i = 0; ui.drawsGlyphs() && i < layout_.lines.size(); ++i) {
        const TextLine& line = layout_.lines[i];
        // Shifts each line within the block: a 60 pixel line in a centred block of 100 starts at
        // 20.
        int x = int(std::lround(float(layout_.width - line.width) * hx));
        int y = int(i) * layout_.lineSkip;
        // The fill is moved in by the outline width, leaving the margin around it for the edge.
        f->RenderInto(line.text, 0, fill, w, h, x + op, y + op);
        if (op > 0) f->RenderInto(line.text, op, edge, w, h, x, y);
    }
    auto upload = [&](TextureId& id, const std::vector<unsigned char>& pixels) {
        // Without glyph drawing the buffers are empty and the texture is created from null, but it
        // still gets an id, so Emit goes on to add quads.
        if (id) renderer->DestroyTexture(id);
        id = renderer->CreateTexture(w, h, pixels.empty() ? nullptr : pixels.data());
    };
    upload(texture_, fill);
    if (op > 0) upload(outlineTexture_, edge);
    else if (outlineTexture_) {
        renderer->DestroyTexture(outlineTexture_);
        outlineTexture_ = 0;
    }
    texturesStale_ = false;
}

void Text::Emit(UISystem& ui, const RectTransform& rt, std::vector<UIQuad>& out) {
    // Layout comes before the renderer check, so textBounds is up to date even with no renderer.
    if (text.empty() || !UpdateLayout(ui, rt) || !ui.renderer()) return;
    RenderTextures(ui);
    if (!texture_) return;
    const UIRect& b = bounds_;
    auto quad = [&](TextureId tex, Color c) {
        UIQuad q;
        // Corners run from the top left through top right and bottom right to bottom left, and the
        // texture coordinates follow the same order.
        q.corners[0] = rt.toWindow().Apply({b.x, b.y});
        q.corners[1] = rt.toWindow().Apply({b.x + b.width, b.y});
        q.corners[2] = rt.toWindow().Apply({b.x + b.width, b.y + b.height});
        q.corners[3] = rt.toWindow().Apply({b.x, b.y + b.height});
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.color = c;
        q.texture = tex;
        out.push_back(q);
    };
    // Pushed first so the fill lies over it. It takes only the alpha of the draw colour, so it
    // fades with the text but keeps its own hue.
    if (outlineTexture_) quad(outlineTexture_, outlineColor * Color(1, 1, 1, drawColor().a));
    quad(texture_, drawColor());
}

RV_COMPONENT_KIND(Text);

}  // namespace rv
