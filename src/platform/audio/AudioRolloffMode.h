#pragma once
// How a 3D source's volume falls with distance between its minimum and maximum distance.
#include <optional>
#include <string_view>

namespace rv {

enum class AudioRolloffMode { Logarithmic, Linear };

// "Linear" or "Logarithmic"; anything else is no mode.
inline std::optional<AudioRolloffMode> ParseAudioRolloffMode(std::string_view text) {
    if (text == "Linear") return AudioRolloffMode::Linear;
    if (text == "Logarithmic") return AudioRolloffMode::Logarithmic;
    return std::nullopt;
}

}  // namespace rv
