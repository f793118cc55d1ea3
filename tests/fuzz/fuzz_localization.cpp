// Feeds arbitrary bytes to the language file reader, then looks keys up as the interface does.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "ui/XLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rv::XLocalization::LoadFromText(text, "Fuzz");
    for (const char* key : {"LoadingText", "", "=", "GO!", "Play"}) (void)rv::XLocalization::Get(key);
    return 0;
}
