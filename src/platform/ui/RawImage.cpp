/*
 * Draws one quad that shows a chosen part of a texture over the element's rectangle. The source is
 * a plain texture id or a shared render texture; each setter clears the other, and Emit asks
 * texture() for the current one.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/RenderTexture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void RawImage::DescribeFields(FieldTable& f) {
    f.Add("color", &RawImage::color)
        .Add("raycastTarget", &RawImage::raycastTarget)
        .Add("uvPosition", &RawImage::uvPosition)
        .Add("uvSize", &RawImage::uvSize);
}

void RawImage::SetTexture(TextureId texture) {
    renderTexture_.reset();
    texture_ = texture;
}

void RawImage::SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
    renderTexture_ = std::move(texture);
    texture_ = 0;
}

// The render texture's id is read anew on each call and not stored, so a change inside it shows at
// the next draw.
TextureId RawImage::texture() const { return renderTexture_ ? renderTexture_->texture() : texture_; }

void RawImage::Emit(UISystem&, const RectTransform& rt, std::vector<UIQuad>& out) {
    TextureId shown = texture();
    if (shown == 0) return;
    const UIRect& r = rt.rect();
    const Vector2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    // Position (0.5, 0) with size (0.5, 1) shows the right half.
    const Vector2 lo = uvPosition, hi = uvPosition + uvSize;
    const Vector2 uv[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    UIQuad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = rt.toWindow().Apply(p[i]);
        q.uvs[i] = uv[i];
    }
    q.color = drawColor();
    q.texture = shown;
    out.push_back(q);
}

RV_COMPONENT_KIND(RawImage);

}  // namespace rv
