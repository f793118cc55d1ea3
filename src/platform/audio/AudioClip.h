#pragma once
// Decoded 16-bit PCM sound (mono or stereo) with its name and length; sources play it.
// Clips are shared and immutable once loaded, so many sources can play one clip.
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
    // A clip known only by its length, for outputs that play nothing: it keeps no samples.
    AudioClip(std::string name, int channels, int frequency, int64_t frames);

    // File name without folder and extension ("Select_SFX"): the name a playing source is known by.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Interleaved samples, channels() per frame (none for a clip known only by its length).
    const std::vector<int16_t>& samples() const { return samples_; }
    int64_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / frequency_); }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<int16_t> samples_;
    int64_t frames_ = 0;
};

}  // namespace rv
