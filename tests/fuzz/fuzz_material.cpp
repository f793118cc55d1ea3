// Feeds arbitrary bytes to the material readers (render and physics materials).
#include <cstdint>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicMaterialFile.h"
#include "platform/render/MaterialFile.h"

// Each reader gets its own try block, so a refusal by the first does not keep the same bytes from
// the second. Exceptions other than ContentError escape and end the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rv::MaterialFile::Parse(text, "Materials/Fuzz.json");
    } catch (const rv::ContentError&) {
    }
    try {
        rv::PhysicMaterialFile::Parse(text, "PhysicMaterials/Fuzz.json");
    } catch (const rv::ContentError&) {
    }
    return 0;
}
