#pragma once
// The top-down picture of the city for the in-level map: the generator records what it places
// (ground, water, streets, lots, buildings) as coloured rectangles and paints them in order.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace rv {

class CityMap {
public:
    struct Area {
        float x0, z0, x1, z1;
        Color color;
    };

    // World rectangle the picture covers (x to the right, z up the picture).
    float minX = 0, minZ = 0, maxX = 1, maxZ = 1;
    std::vector<Area> areas;  // painted first to last

    void Add(float x0, float z0, float x1, float z1, const Color& color) { areas.push_back({x0, z0, x1, z1, color}); }
    // RGB bytes, rows from the top (largest z) down.
    std::vector<uint8_t> Paint(int width, int height) const;
};

}  // namespace rv
