#pragma once
// The 32 object layers. Queries take a mask and test the object's layer bit against it (one-way).
// The game names its layers at start-up; content may use names or numbers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rv {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool InMask(int layer, uint32_t mask) { return layer >= 0 && layer < kCount && (mask >> layer) & 1u; }

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace rv
