/*
 * Maps layer names to bit positions and back through one shared table of 32 names, in which
 * unnamed slots stay empty.
 */
#include "platform/scene/Layers.h"

namespace rv {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, 3 in the initial table.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace rv
