// Feeds arbitrary bytes to the picture reader: never a crash, never a huge allocation.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/ContentError.h"
#include "platform/render/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rv::ImageFile::Pixels p = rv::ImageFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.png");
        if (p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) std::abort();
    } catch (const rv::ContentError&) {
    }
    return 0;
}
