// Feeds arbitrary bytes to the animator controller reader.
#include <cstdint>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

// ContentError is the accepted way to refuse bad input; any other exception escapes and ends the
// run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser switches logging off once, on the first input.
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rv::AnimatorController::Parse(text, "Animation/Fuzz.json");
    } catch (const rv::ContentError&) {
    }
    return 0;
}
