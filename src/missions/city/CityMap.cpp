/*
 * Paints the map's world-space rectangles into a packed RGB picture, three bytes per pixel. Areas
 * are drawn in list order, so a later one covers an earlier one.
 */
#include "missions/city/CityMap.h"

#include <algorithm>
#include <cmath>

namespace rv {

std::vector<uint8_t> CityMap::Paint(int width, int height) const {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    const float sx = static_cast<float>(width) / (maxX - minX), sz = static_cast<float>(height) / (maxZ - minZ);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Area& a : areas) {
        // Floor and ceil round outwards, so a thin area spanning 2.3 to 2.6 still fills pixel 2.
        // The clamp keeps writes inside the picture, and an area wholly outside draws nothing.
        int px0 = std::clamp(static_cast<int>(std::floor((a.x0 - minX) * sx)), 0, width);
        int px1 = std::clamp(static_cast<int>(std::ceil((a.x1 - minX) * sx)), 0, width);
        // Picture rows run from the top, world z runs up the picture.
        int py0 = std::clamp(static_cast<int>(std::floor((maxZ - a.z1) * sz)), 0, height);
        int py1 = std::clamp(static_cast<int>(std::ceil((maxZ - a.z0) * sz)), 0, height);
        const uint8_t c[3] = {byte(a.color.r), byte(a.color.g), byte(a.color.b)};
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) std::copy(c, c + 3, &rgb[(static_cast<size_t>(y) * width + x) * 3]);
    }
    return rgb;
}

}  // namespace rv
