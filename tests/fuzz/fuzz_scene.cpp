// Feeds arbitrary bytes to the scene reader (objects, settings), against the real component kinds.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/TemplateParser.h"

// Parses each input as the text of one scene and takes a ContentError as an ordinary refusal,
// while an exception of another type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for later ones, with logging off beforehand.
    static rv::Resources* resources = [] {
        rv::Log::SetEnabled(false);
        return new rv::Resources(rv::Resources::DefaultRoots());
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json settings;
    try {
        rv::TemplateParser(*resources).ParseSceneText(text, "Scenes/Fuzz.json", "Fuzz", settings);
    } catch (const rv::ContentError&) {
    }
    return 0;
}
