// Draws the game's desktop icon at every size the icon theme asks for: a rounded square of
// dusk-orange city sky, a dark skyline along its foot and a white gun sight over it. Drawn from
// distance functions with supersampling, so the small sizes stay crisp without hand-made art.
//
//   make_icon <output folder> <icon name> <size> [size ...]
// writes <output folder>/<size>x<size>/apps/<icon name>.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Over(Rgba top, Rgba below) {
    float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

float RoundedBox(float x, float y, float half, float round) {
    float qx = std::fabs(x) - half + round, qy = std::fabs(y) - half + round;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// Height of the skyline at x (both in -1..1 units, y grows downwards): a row of towers.
float Skyline(float x) {
    static const float tops[] = {0.55f, 0.30f, 0.45f, 0.10f, 0.38f, 0.22f, 0.50f, 0.34f};
    int i = std::clamp(static_cast<int>((x + 1) * 4), 0, 7);
    return tops[i];
}

// Colour of the icon at (x, y) in -1..1, y down.
Rgba Shade(float x, float y) {
    Rgba out{0, 0, 0, 0};
    if (RoundedBox(x, y, 0.94f, 0.22f) > 0) return out;
    float t = (y + 1) / 2;
    out = {0.98f - 0.35f * t, 0.55f - 0.35f * t, 0.20f, 1};  // sky: orange at the top, red below
    if (y > Skyline(x)) out = {0.10f, 0.09f, 0.14f, 1};
    // The sight: a ring with four ticks and a dot, white with a dark edge.
    float r = std::hypot(x, y + 0.08f);
    float ring = std::fabs(r - 0.48f) - 0.06f;
    float tick = 1e9f;
    float ax = std::fabs(x), ay = std::fabs(y + 0.08f);
    if (ay < 0.045f && ax > 0.22f && ax < 0.70f) tick = std::min(tick, ay - 0.045f);
    if (ax < 0.045f && ay > 0.22f && ay < 0.70f) tick = std::min(tick, ax - 0.045f);
    float dot = r - 0.07f;
    float sight = std::min({ring, tick, dot});
    if (sight < 0.035f) out = Over({0.08f, 0.05f, 0.05f, 0.85f}, out);
    if (sight < 0) out = {1, 1, 1, 1};
    return out;
}

bool Write(const std::filesystem::path& file, int size) {
    const int samples = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    float x = ((px + (sx + 0.5f) / samples) / size) * 2 - 1;
                    float y = ((py + (sy + 0.5f) / samples) / size) * 2 - 1;
                    Rgba c = Shade(x, y);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            unsigned char* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            float n = samples * samples;
            p[3] = static_cast<unsigned char>(std::lround(a / n * 255));
            float k = a > 0 ? 1 / a : 0;  // un-premultiply
            p[0] = static_cast<unsigned char>(std::lround(std::min(1.0f, r * k) * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::min(1.0f, g * k) * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::min(1.0f, b * k) * 255));
        }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icon <output folder> <icon name> <size> [size ...]\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make_icon: size %s is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        auto file = std::filesystem::path(argv[1]) / dim / "apps" / (std::string(argv[2]) + ".png");
        if (!Write(file, size)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
