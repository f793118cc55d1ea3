/*
 * A small value type for colour arithmetic, with conversion from bytes and to a packed integer.
 * Arithmetic may leave the 0 to 1 range; Lerp limits only its blend factor, and ToRGBA32 clamps
 * each component as it packs.
 */
#pragma once
// Linear RGBA colour with components in [0, 1] (not clamped on arithmetic).
#include <cstdint>

#include "platform/math/Mathf.h"

namespace rv {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // The float divisor avoids integer division, and a byte converted here comes back unchanged
    // from ToRGBA32.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // The index must be 0 to 3 and is not checked; it follows the declaration order r, g, b, a, so
    // those fields must stay together in that order.
    float& operator[](int i) { return (&r)[i]; }
    float operator[](int i) const { return (&r)[i]; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, so dimming a colour this way also makes it more transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    static Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Red sits in the lowest byte and alpha in the highest, so opaque red packs to 0xFF0000FF.
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    uint32_t ToRGBA32() const {
        auto byte = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
    }
};

}  // namespace rv
