#pragma once
// Small clips made in memory for the audio tests: a steady tone of a given length.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rv::test {

inline std::shared_ptr<AudioClip> ToneClip(const std::string& name, float seconds, int frequency = 48000, int channels = 1) {
    const size_t frames = static_cast<size_t>(seconds * static_cast<float>(frequency));
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(f) / frequency));
    return std::make_shared<AudioClip>(name, channels, frequency, std::move(samples));
}

}  // namespace rv::test
