/*
 * Cuts a graphic's quads into horizontal strips and tints each strip by its height. ModifyQuads
 * first measures the bounds of the whole set, because the colour depends on them, and then builds
 * a new list that replaces the old one.
 */
#include "ui/XGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(XGradient);

void XGradient::DescribeFields(FieldTable& f) {
    f.Add("topColor", &XGradient::topColor).Add("bottomColor", &XGradient::bottomColor);
}

void XGradient::ModifyQuads(std::vector<UIQuad>& quads) const {
    if (quads.empty()) return;
    float top = quads.front().corners[0].y, bottom = top;
    for (const UIQuad& q : quads)
        for (const Vector2& c : q.corners) {
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
    float height = bottom - top;
    std::vector<UIQuad> out;
    out.reserve(quads.size());
    for (const UIQuad& q : quads) {
        // Corners: top-left, top-right, bottom-right, bottom-left; bands run from the top edge down.
        float span = std::max(std::fabs(q.corners[3].y - q.corners[0].y), std::fabs(q.corners[2].y - q.corners[1].y));
        // One band per kBandPixels of the taller side: 9 pixels give ceil(4.5) = 5 bands. A flat
        // quad still gets one, and above 256 pixels the cap makes bands thicker instead of more
        // numerous.
        int bands = std::clamp(int(std::ceil(span / kBandPixels)), 1, kMaxBandsPerQuad);
        for (int i = 0; i < bands; ++i) {
            // A band's v1 is the next band's v0, so neighbours meet without a gap. Corners and uvs
            // are cut at the same fractions, which keeps the picture in place.
            float v0 = float(i) / float(bands), v1 = float(i + 1) / float(bands);
            UIQuad band = q;
            band.corners[0] = Vector2::LerpUnclamped(q.corners[0], q.corners[3], v0);
            band.corners[1] = Vector2::LerpUnclamped(q.corners[1], q.corners[2], v0);
            band.corners[2] = Vector2::LerpUnclamped(q.corners[1], q.corners[2], v1);
            band.corners[3] = Vector2::LerpUnclamped(q.corners[0], q.corners[3], v1);
            band.uvs[0] = Vector2::LerpUnclamped(q.uvs[0], q.uvs[3], v0);
            band.uvs[1] = Vector2::LerpUnclamped(q.uvs[1], q.uvs[2], v0);
            band.uvs[2] = Vector2::LerpUnclamped(q.uvs[1], q.uvs[2], v1);
            band.uvs[3] = Vector2::LerpUnclamped(q.uvs[0], q.uvs[3], v1);
            float middle = (band.corners[0].y + band.corners[1].y + band.corners[2].y + band.corners[3].y) * 0.25f;
            // The band takes the colour at its middle; a graphic without height gets the halfway
            // colour, avoiding a division by zero.
            float v = height > 0.0f ? (middle - top) / height : 0.5f;
            band.color = q.color * ColorAt(v);
            out.push_back(band);
        }
    }
    quads = std::move(out);
}

}  // namespace rv
