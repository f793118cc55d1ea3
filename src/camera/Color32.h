#pragma once
// A colour with 8 bits per channel: what the lighting styles keep and apply, so a style's
// colours reach the scene exactly as whole steps of 1/255.
#include <cmath>
#include <cstdint>

#include "platform/math/Color.h"

namespace rv {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    static uint8_t ToByte(float channel) {
        float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
        return static_cast<uint8_t>(std::lround(c * 255.0f));
    }
    static Color32 FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

}  // namespace rv
