// Feeds arbitrary bytes to the scripted input reader (the --input files).
#include <cstdint>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rv::InputScript::Parse(text, "fuzz-input.txt");
    } catch (const rv::ContentError&) {
    }
    return 0;
}
