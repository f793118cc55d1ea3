/*
 * Checks and stores a clip's format and settles its length in frames, either from the samples or
 * from a given count.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace rv {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    // Tested first, because with 0 channels the modulo and the division below would divide by
    // zero.
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: only mono and stereo clips are supported");
    // length() divides by this rate, so zero must not get through.
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    // A trailing half frame would make every length computation off by one sample.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    // Counts whole frames: 7 stereo samples are cut to 6, which makes 3 frames.
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int64_t frames)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: only mono and stereo clips are supported");
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    if (frames_ < 0) throw std::invalid_argument("AudioClip: a clip cannot be shorter than nothing");
}

}  // namespace rv
