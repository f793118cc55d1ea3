#pragma once
// Small textures made in code, so effects and test scenes need no picture files:
// "white", "checker", "grid", "particle" (soft round spot) and "noise".
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class TextureGenerator {
public:
    static constexpr std::string_view kPrefix = "generated:";
    // RGBA8 pixels, top row first; false for an unknown name.
    static bool Generate(std::string_view name, int& width, int& height, std::vector<unsigned char>& rgba);
};

}  // namespace rv
