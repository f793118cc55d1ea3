// Build-time generator of the lighting styles' sky pictures: equirectangular gradients (zenith,
// horizon, ground), with stars for night skies and a warm glow where a low sun sits.
// Usage: generate_skyboxes <Skyboxes.txt> <output content folder>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Twice as wide as high, because the picture spans 360 degrees around and 180 from top to bottom;
// a pixel covers about 0.7 degrees both ways.
constexpr int kWidth = 512, kHeight = 256;

// Colours are on the 0..255 scale of the picture's bytes. glowHeight is the glow's elevation in
// degrees, and a negative value means no glow.
struct Sky {
    std::string name;
    float top[3], horizon[3], ground[3];
    int stars = 0;
    float glowHeight = -1.0f;
};

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Small deterministic generator so every build makes the same pictures.
uint32_t NextRandom(uint32_t& state) {
    // Unsigned overflow wraps, which serves as the generator's modulus. The low bits of such a
    // generator repeat after short cycles, so the result leaves out the lowest eight.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// The folder must already exist; main creates it before the first call.
bool Write(const Sky& sky, const std::filesystem::path& folder) {
    std::vector<unsigned char> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    const float pi = 3.14159265f;
    for (int y = 0; y < kHeight; ++y) {
        // Row 0 looks straight up, the last row straight down.
        float elevation = pi * 0.5f - (static_cast<float>(y) + 0.5f) / kHeight * pi;
        // 1 at the zenith, 0 at the horizon and -1 straight down.
        float up = std::sin(elevation);
        for (int x = 0; x < kWidth; ++x) {
            float c[3];
            // Exponents below 1 make the colour leave the horizon quickly: halfway up (0.5) the
            // mix is already about 0.66 zenith. Negating `up` below the horizon matters because
            // pow of a negative base with a fractional exponent is not a number.
            for (int k = 0; k < 3; ++k)
                c[k] = up >= 0.0f ? Mix(sky.horizon[k], sky.top[k], std::pow(up, 0.6f))
                                  : Mix(sky.horizon[k], sky.ground[k], std::pow(-up, 0.4f));
            // The glow is cut off about 3 degrees below the horizon.
            if (sky.glowHeight >= 0.0f && up >= -0.05f) {
                float azimuth = (static_cast<float>(x) + 0.5f) / kWidth * 2.0f * pi;
                // The glow is centred on the picture's middle column. At the left and right edges
                // dAz is near pi and the glow practically zero, so no seam shows where they meet.
                float dAz = std::fabs(azimuth - pi);
                float dEl = elevation - sky.glowHeight * pi / 180.0f;
                // Offsets are in radians, and the larger vertical factor flattens the glow: half a
                // radian sideways leaves about 0.61 of it, half a radian up or down almost
                // nothing.
                float glow = std::exp(-(dAz * dAz * 2.0f + dEl * dEl * 30.0f));
                const float warm[3] = {255, 200, 120};
                for (int k = 0; k < 3; ++k) c[k] = Mix(c[k], warm[k], glow);
            }
            unsigned char* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::lround(std::fmin(255.0f, std::fmax(0.0f, c[k]))));
            p[3] = 255;
        }
    }
    // The state starts afresh for each sky, so skies share one star sequence: a sky with 100 stars
    // has the first 100 of a sky with 200.
    uint32_t state = 12345u;
    for (int s = 0; s < sky.stars; ++s) {
        int x = static_cast<int>(NextRandom(state) % kWidth);
        // 256 * 2 / 5 is 102 rows, which keeps stars more than 18 degrees above the horizon.
        int y = static_cast<int>(NextRandom(state) % (kHeight * 2 / 5));  // upper sky only
        unsigned char bright = static_cast<unsigned char>(150 + NextRandom(state) % 106);
        unsigned char* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        p[0] = p[1] = p[2] = bright;
    }
    std::filesystem::path file = folder / ("Skybox" + sky.name + "_Texture.png");
    if (!stbi_write_png(file.string().c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4)) {
        std::fprintf(stderr, "generate_skyboxes: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_skyboxes <Skyboxes.txt> <output content folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "generate_skyboxes: cannot read %s\n", argv[1]);
        return 1;
    }
    std::filesystem::path folder = std::filesystem::path(argv[2]) / "Textures" / "World";
    std::error_code ec;
    // The error_code form reports failure through `ec` instead of throwing, as nothing here
    // catches exceptions.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "generate_skyboxes: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::string line;
    int lineNumber = 0, written = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that messages match the line in
        // the file.
        ++lineNumber;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        std::istringstream fields(line);
        Sky sky;
        fields >> sky.name;
        for (float* colour : {sky.top, sky.horizon, sky.ground})
            for (int k = 0; k < 3; ++k) fields >> colour[k];
        fields >> sky.stars >> sky.glowHeight;
        // A failed read leaves the stream failed, so this one test covers every field. The name
        // becomes part of a file name, hence no slashes, backslashes or dots.
        if (!fields || sky.name.find_first_of("/\\.") != std::string::npos) {
            std::fprintf(stderr, "%s:%d: expected: name, three colour triples, stars, glow height\n", argv[1], lineNumber);
            return 1;
        }
        if (!Write(sky, folder)) return 1;
        ++written;
    }
    std::printf("generate_skyboxes: %d skies written to %s\n", written, folder.string().c_str());
    return 0;
}
