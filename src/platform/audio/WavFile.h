#pragma once
// Reads and writes 16-bit PCM RIFF/WAVE files: the one sound format the game ships.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace rv {

class WavFile {
public:
    // Decodes a whole file held in memory. Bad or unsupported data throws ContentError naming
    // `fileName` and the byte offset of the fault. Without `keepSamples` the file is checked as
    // fully but the clip keeps only its length (for outputs that play nothing).
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, const std::string& fileName, std::string clipName,
                                             bool keepSamples = true);
    // The complete file image of a clip.
    static std::string Encode(const AudioClip& clip);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace rv
