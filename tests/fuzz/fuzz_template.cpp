// Feeds arbitrary bytes to the template reader, against the real component kinds and with the
// shipped templates reachable by reference. Bad text must end in a ContentError naming the file.
#include <cstdint>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TemplateParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static rv::Resources* resources = [] {
        rv::Log::SetEnabled(false);
        return new rv::Resources(rv::Resources::DefaultRoots());
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rv::TemplateParser(*resources).ParseTemplateText(text, "Prefabs/Fuzz.json", "Fuzz");
    } catch (const rv::ContentError&) {
    }
    return 0;
}
