// Build-time generator of the city level: reads the committed description and writes the level
// template (Prefabs/City/City.json), the facade and road-marking pictures it uses and the
// top-down map picture (Textures/City/CityMap.png) below the given content folder. The same
// description always gives the same files.
// Usage: generate_city <City.txt> <output content folder>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    unsigned char r, g, b;
};

// Writes to a temporary name first so a failed run never leaves half a file behind.
bool WriteFileAtomically(const fs::path& path, const std::function<bool(const fs::path&)>& write) {
    fs::path temp = path;
    temp += ".tmp";
    if (!write(temp)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// One tile of a picture, painted pixel by pixel by `paint(x, y)` (y = 0 is the top row).
bool WritePicture(const fs::path& path, int width, int height, const std::function<Rgb(int, int)>& paint) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = paint(x, y);
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return WriteFileAtomically(path, [&](const fs::path& temp) {
        return stbi_write_png(temp.string().c_str(), width, height, 3, pixels.data(), width * 3) != 0;
    });
}

bool Inside(int v, int from, int to) { return v >= from && v < to; }

// The facades are near-white walls (the building colour tints them) with dark windows, so one
// picture serves every colour. Each picture is one bay wide and one storey high.
bool PaintPictures(const fs::path& folder) {
    fs::create_directories(folder);
    bool ok = true;
    ok &= WritePicture(folder / "FacadeGlass.png", 64, 56, [](int x, int y) -> Rgb {
        // Curtain wall: a thin mullion grid around tall panes, a floor slab band at the bottom.
        if (y >= 50) return {200, 200, 204};
        if (x < 3 || x >= 61) return {170, 174, 180};
        int shade = 110 + (y * 60) / 50;  // sky reflected brighter towards the top of a pane
        return {static_cast<unsigned char>(shade - 20), static_cast<unsigned char>(shade), static_cast<unsigned char>(shade + 40)};
    });
    ok &= WritePicture(folder / "FacadeWindows.png", 64, 48, [](int x, int y) -> Rgb {
        // Rendered wall with one framed window per bay and a sill below it.
        bool frame = Inside(x, 16, 48) && Inside(y, 10, 36);
        bool pane = Inside(x, 19, 45) && Inside(y, 13, 34);
        bool bar = pane && (x == 31 || x == 32);
        if (pane && !bar) return {52, 64, 80};
        if (frame) return {236, 236, 236};
        if (Inside(x, 14, 50) && Inside(y, 36, 39)) return {180, 180, 180};
        return {222, 218, 210};
    });
    ok &= WritePicture(folder / "FacadeIndustrial.png", 96, 64, [](int x, int y) -> Rgb {
        // Corrugated cladding with a strip of high windows.
        if (Inside(y, 6, 16) && Inside(x, 8, 88)) return (x % 16 == 0) ? Rgb{200, 200, 200} : Rgb{60, 72, 84};
        int rib = (x % 8 < 2) ? 24 : 0;
        return {static_cast<unsigned char>(205 - rib), static_cast<unsigned char>(205 - rib), static_cast<unsigned char>(200 - rib)};
    });
    // Road paint: a dash over asphalt along the picture's height, and zebra stripes across it.
    ok &= WritePicture(folder / "LaneDashes.png", 8, 64, [](int, int y) -> Rgb {
        return y < 22 ? Rgb{236, 236, 230} : Rgb{58, 58, 62};
    });
    ok &= WritePicture(folder / "Zebra.png", 32, 8, [](int x, int) -> Rgb {
        return x < 18 ? Rgb{236, 236, 230} : Rgb{58, 58, 62};
    });
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_city <City.txt> <output content folder>\n");
        return 2;
    }
    const fs::path out = argv[2];
    try {
        rv::CityDescription description = rv::CityDescription::Load(argv[1]);
        rv::CityBuilder::Stats stats;
        rv::CityMap map;
        std::string text = rv::CityBuilder::BuildJson(description, &stats, &map);
        fs::path prefab = out / "Prefabs" / "City";
        fs::create_directories(prefab);
        bool written = WriteFileAtomically(prefab / "City.json", [&](const fs::path& temp) {
            std::ofstream file(temp, std::ios::binary);
            file << text;
            return static_cast<bool>(file.flush());
        });
        if (!written) {
            std::fprintf(stderr, "generate_city: cannot write %s\n", (prefab / "City.json").string().c_str());
            return 1;
        }
        // About a metre a pixel, as wide as the map's area is.
        const int mapWidth = 1024;
        const int mapHeight = static_cast<int>(std::lround(mapWidth * (map.maxZ - map.minZ) / (map.maxX - map.minX)));
        std::vector<unsigned char> mapPixels = map.Paint(mapWidth, mapHeight);
        bool mapWritten = PaintPictures(out / "Textures" / "City") &&
                          WriteFileAtomically(out / "Textures" / "City" / "CityMap.png", [&](const fs::path& temp) {
                              return stbi_write_png(temp.string().c_str(), mapWidth, mapHeight, 3, mapPixels.data(), mapWidth * 3) != 0;
                          });
        if (!mapWritten) {
            std::fprintf(stderr, "generate_city: cannot write the pictures below %s\n", (out / "Textures" / "City").string().c_str());
            return 1;
        }
        std::printf("generate_city: %d objects, %d colliders, %d buildings, %d rooftop ramps and stairs\n",
                    stats.objects, stats.colliders, stats.buildings, stats.rooftopAccesses);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
