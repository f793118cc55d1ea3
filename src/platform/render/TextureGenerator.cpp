/*
 * Fills an RGBA buffer from a formula chosen by name. Generate starts from 64 x 64 opaque white,
 * and a branch that needs another size resets both the size and the buffer before drawing. Nothing
 * is kept between calls, so a name gives the same pixels each time.
 */
#include "platform/render/TextureGenerator.h"

#include <cmath>
#include <cstdint>

namespace rv {

namespace {

// Nothing is checked here: x and y must lie inside the buffer and channels in 0..255, since the
// cast wraps 256 to 0.
void Put(std::vector<unsigned char>& px, int w, int x, int y, int r, int g, int b, int a) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    px[i] = static_cast<unsigned char>(r);
    px[i + 1] = static_cast<unsigned char>(g);
    px[i + 2] = static_cast<unsigned char>(b);
    px[i + 3] = static_cast<unsigned char>(a);
}

// A fixed integer hash, so the noise texture is the same on every machine.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

bool TextureGenerator::Generate(std::string_view name, int& width, int& height, std::vector<unsigned char>& rgba) {
    width = height = 64;
    rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    if (name == "white") {
        width = height = 4;
        rgba.assign(4 * 4 * 4, 255);
    } else if (name == "checker") {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Squares of 8 texels: (8, 0) sums to 1 and is light, (8, 8) sums to 2 and is
                // dark.
                int v = ((x / 8 + y / 8) % 2) ? 200 : 120;
                Put(rgba, width, x, y, v, v, v, 255);
            }
    } else if (name == "grid") {
        // Large with a one-texel line, so a tile's border stays thin when magnified near the camera.
        width = height = 128;
        rgba.assign(static_cast<size_t>(width) * height * 4, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Only the left and top edges are drawn; when the texture repeats, the next tile
                // supplies the other two, keeping the line one texel wide.
                bool line = x == 0 || y == 0;
                int v = line ? 190 : 225;
                Put(rgba, width, x, y, v, v, v, 255);
            }
    } else if (name == "particle") {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Texel centres map to -1..1 evenly about the middle: x = 0 gives -0.984 and x =
                // 63 gives 0.984.
                float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                // A smoothstep of 1 - d: d = 0.5 gives 0.25 * 2 = 0.5. The cut at d >= 1 matters,
                // because the polynomial rises again beyond it and would make the corners visible.
                float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d) * (3.0f - 2.0f * (1.0f - d));
                Put(rgba, width, x, y, 255, 255, 255, static_cast<int>(std::lround(a * 255.0f)));
            }
    } else if (name == "noise") {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The remainder is 0..79, so greys stay within 150..229.
                int v = 150 + static_cast<int>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) % 80u);
                Put(rgba, width, x, y, v, v, v, 255);
            }
    } else {
        // The outputs already hold the 64 x 64 white default here, so only the result tells an
        // unknown name apart.
        return false;
    }
    return true;
}

}  // namespace rv
