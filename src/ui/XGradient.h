#pragma once
// A vertical colour gradient laid over the UI graphic on the same object: the top of the graphic
// takes topColor, the bottom bottomColor, each multiplied into the graphic's own colour. UI quads
// carry one colour each, so the gradient is drawn as thin horizontal bands.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/UIQuad.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class XGradient : public Component {
public:
    static constexpr float kBandPixels = 2.0f;  // finer than the eye separates on a phone screen
    static constexpr int kMaxBandsPerQuad = 128;

    Color topColor = Color::white();
    Color bottomColor = Color::black();

    static void DescribeFields(FieldTable& f);

    // The gradient's colour at `v` (0 at the top of the graphic, 1 at its bottom).
    Color ColorAt(float v) const { return Color::Lerp(topColor, bottomColor, v); }
    // Replaces a graphic's quads (window pixels, y down) by bands coloured by their height within
    // the bounds of all of them, so a text's glyphs share one gradient.
    void ModifyQuads(std::vector<UIQuad>& quads) const;
};

}  // namespace rv
