/*
 * Turns the rectangle laid out by RectTransform into textured quads for the UI to draw. Emit finds
 * the sprite through ResolveSprite, shrinks the rectangle to the sprite's proportions when asked,
 * and then cuts positions and texture coordinates by the same fraction, so a partly filled picture
 * is cropped and not squeezed. The geometry is built in the parent's space and MakeQuad carries it
 * to window pixels, so a layout pass has to come first.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UISystem.h"

namespace rv {

void Image::DescribeFields(FieldTable& f) {
    f.Add("color", &Image::color)
        .Add("raycastTarget", &Image::raycastTarget)
        .Add("sheet", &Image::sheet)
        .Add("sprite", &Image::sprite)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("preserveAspect", &Image::preserveAspect);
}

const Sprite* Image::ResolveSprite(UISystem& ui) {
    // The library is searched again only when either name differs from the last one resolved. A
    // null result is kept as well, so a missing sprite costs no search per frame. The pointer is
    // held until a name changes and relies on its sheet staying in the library.
    if (!resolved_ || cachedSheet_ != sheet || cachedSprite_ != sprite) {
        cachedSheet_ = sheet;
        cachedSprite_ = sprite;
        cached_ = sheet.empty() ? nullptr : ui.sprites().Find(sheet, sprite);
        resolved_ = true;
    }
    return cached_;
}

bool Image::SetNativeSize(UISystem& ui) {
    const Sprite* s = ResolveSprite(ui);
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!s || !rt) return false;
    rt->SetSize({float(s->width), float(s->height)});
    return true;
}

namespace {

struct Corners {
    Vector2 p[4];
    Vector2 uv[4];
};

UIQuad MakeQuad(const RectTransform& rt, const Corners& c, Color color, TextureId texture) {
    UIQuad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = rt.toWindow().Apply(c.p[i]);
        q.uvs[i] = c.uv[i];
    }
    q.color = color;
    q.texture = texture;
    return q;
}

Corners Box(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi) {
    // Corners run top-left, top-right, bottom-right, bottom-left, in step for positions and
    // texture coordinates; y grows downwards in both.
    return {{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}},
            {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}}};
}

// A point on the border of the unit square [-1, 1]^2 at `degrees` clockwise from straight up.
Vector2 SquareBorder(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    Vector2 d{std::sin(r), -std::cos(r)};
    // Dividing by the larger component pushes the circle point out to the square: 45 degrees gives
    // (0.71, -0.71), which becomes (1, -1), the top right corner. The divisor is never below about
    // 0.71, so it can't be zero.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

void Image::Emit(UISystem& ui, const RectTransform& rt, std::vector<UIQuad>& out) {
    const Sprite* s = ResolveSprite(ui);
    // Only a named sheet without a sprite draws nothing; with no sheet named, the null sprite goes
    // on and becomes a plain coloured box.
    if (!sheet.empty() && !s) return;  // missing sprite: logged once by the library
    UIRect r = rt.rect();
    if (preserveAspect && s && s->width > 0 && s->height > 0 && r.width > 0 && r.height > 0) {
        float aspect = float(s->width) / float(s->height);
        // The longer side is cut and the rest split evenly. A square sprite in a 200 by 100
        // rectangle has 2 > 1, so the width becomes 100 and x moves right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    TextureId tex = s ? ui.sprites().TextureOf(*s->sheet) : 0;
    Vector2 uvLo = s ? s->uvMin : Vector2{0, 0};
    Vector2 uvHi = s ? s->uvMax : Vector2{1, 1};
    Color c = drawColor();
    float fill = Mathf::Clamp01(fillAmount);
    Vector2 lo = r.min(), hi = r.max();

    // "None" ignores fillAmount, even at 0. A full fill takes this way out for every method, so
    // the radial loop is left with sweeps below 360 degrees.
    if (fillMethod == "None" || fillMethod.empty() || fill >= 1.0f) {
        out.push_back(MakeQuad(rt, Box(lo, hi, uvLo, uvHi), c, tex));
        return;
    }
    if (fill <= 0.0f) return;
    if (fillMethod == "Horizontal") {
        if (fillOrigin == 0) {
            // With a width of 200 and a fill of 0.25 the right edge lands 50 after the left one,
            // and the texture range ends at a quarter of its own span.
            hi.x = lo.x + r.width * fill;
            uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * fill;
        } else {
            lo.x = hi.x - r.width * fill;
            uvLo.x = uvHi.x - (uvHi.x - uvLo.x) * fill;
        }
        out.push_back(MakeQuad(rt, Box(lo, hi, uvLo, uvHi), c, tex));
        return;
    }
    if (fillMethod == "Vertical") {
        if (fillOrigin == 0) {  // from the bottom up
            // The bottom is hi.y because y grows downwards, so the top edge moves: a height of 80
            // at 0.25 leaves the lowest 20.
            lo.y = hi.y - r.height * fill;
            uvLo.y = uvHi.y - (uvHi.y - uvLo.y) * fill;
        } else {
            hi.y = lo.y + r.height * fill;
            uvHi.y = uvLo.y + (uvHi.y - uvLo.y) * fill;
        }
        out.push_back(MakeQuad(rt, Box(lo, hi, uvLo, uvHi), c, tex));
        return;
    }
    if (fillMethod == "Radial360") {
        // A fan of triangles (quads with the last corner doubled) from the centre, split at the
        // square's corners so every edge runs along the border.
        float sweep = fill * 360.0f;
        Vector2 mid = r.center(), half = r.size() * 0.5f;
        Vector2 uvMid = (uvLo + uvHi) * 0.5f, uvHalf = (uvHi - uvLo) * 0.5f;
        // One border point scales both half sizes, so each vertex gets the matching texture point.
        // Angles belong to the unit square: 45 degrees is the corner even of a wide rectangle.
        auto at = [&](float deg, Vector2& p, Vector2& uv) {
            Vector2 n = SquareBorder(deg);
            p = mid + Vector2::Scale(n, half);
            uv = uvMid + Vector2::Scale(n, uvHalf);
        };
        float a0 = 0.0f;
        while (a0 < sweep) {
            // Steps to the next multiple of 45 above a0, or to the end of the sweep. A fill of 0.3
            // sweeps 108 degrees in pieces 0-45, 45-90 and 90-108. The added 1 moves on when a0
            // already sits on a multiple; without it the loop would not end.
            float a1 = std::min(sweep, std::floor(a0 / 45.0f + 1.0f) * 45.0f);
            Corners t;
            t.p[0] = mid;
            t.uv[0] = uvMid;
            at(a0, t.p[1], t.uv[1]);
            at(a1, t.p[2], t.uv[2]);
            t.p[3] = t.p[2];
            t.uv[3] = t.uv[2];
            out.push_back(MakeQuad(rt, t, c, tex));
            a0 = a1;
        }
        return;
    }
    // The flag is never reset here, so each image warns at most once, even if its method later
    // changes to another unknown name.
    if (!warnedFill_) Log::Warning("Image", Str("unknown fill method \"", fillMethod, "\"; drawn unfilled"));
    warnedFill_ = true;
    out.push_back(MakeQuad(rt, Box(lo, hi, uvLo, uvHi), c, tex));
}

RV_COMPONENT_KIND(Image);

}  // namespace rv
