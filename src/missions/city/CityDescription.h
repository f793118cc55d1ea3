#pragma once
// The small committed description the city level is generated from: grid size and spacing, the
// seed, the districts, how many loose props to scatter, and where the hero and the menu set go.
// Parse errors are ContentErrors naming the file and line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "missions/city/CityDistrict.h"

namespace rv {

class CityDescription {
public:
    uint64_t seed = 1;
    int columns = 4, rows = 4;  // blocks along x and z
    float blockSize = 60.0f;    // edge of one block lot, metres
    float roadWidth = 14.0f;    // kerb to kerb
    float pavementWidth = 3.0f; // between kerb and building line
    float lampSpacing = 36.0f;
    CityDistrict::Kind defaultKind = CityDistrict::Kind::Residential;
    std::vector<CityDistrict> districts;
    // Loose props scattered over the city: type word and count, in description order.
    std::vector<std::pair<std::string, int>> props;
    int spawnColumn = 0, spawnRow = 0;  // crossing where the hero starts (road lines 0..columns)
    int menuColumn = 0, menuRow = 0;    // block that holds the menu's set (becomes a plaza)

    static CityDescription Parse(const std::string& text, const std::string& file);
    static CityDescription Load(const std::string& path);  // reads the file, then Parse

    // Distance between neighbouring road centre lines.
    float pitch() const { return blockSize + roadWidth; }
    float width() const { return static_cast<float>(columns) * pitch() + roadWidth; }
    float depth() const { return static_cast<float>(rows) * pitch() + roadWidth; }
    CityDistrict::Kind KindAt(int column, int row) const;
    // The district that covers the block, or nullptr for the default kind.
    const CityDistrict* DistrictAt(int column, int row) const;

    // Type words a "props" line may name.
    static const std::vector<std::string>& PropTypes();
};

}  // namespace rv
