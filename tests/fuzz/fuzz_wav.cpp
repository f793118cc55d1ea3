// Feeds arbitrary bytes to the WAV reader. What it accepts must write back and read back to the
// same samples.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<rv::AudioClip> clip;
    try {
        clip = rv::WavFile::Decode(bytes, "Audio/Fuzz.wav", "Fuzz");
    } catch (const rv::ContentError&) {
        return 0;
    }
    if (!clip) return 0;
    std::shared_ptr<rv::AudioClip> again;
    try {
        again = rv::WavFile::Decode(rv::WavFile::Encode(*clip), "Audio/Fuzz (written).wav", "Fuzz");
    } catch (const rv::ContentError&) {
        std::abort();  // the writer produced a file its own reader refuses
    }
    if (!again || again->samples() != clip->samples()) std::abort();
    return 0;
}
