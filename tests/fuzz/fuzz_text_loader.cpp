// Feeds arbitrary bytes to the data-text reader. Whatever loads must write back (or be refused by
// the writer with its own error) and read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/TextLoadError.h"
#include "core/TextLoader.h"
#include "core/TextSaveError.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rv::Dictionary loaded;
    try {
        rv::TextLoader::LoadText(text, loaded, "fuzz");
    } catch (const rv::TextLoadError&) {
        return 0;
    }
    std::string saved;
    try {
        saved = rv::TextLoader::SaveText(loaded, loaded.Keys());
    } catch (const rv::TextSaveError&) {
        return 0;
    }
    rv::Dictionary reloaded;
    try {
        rv::TextLoader::LoadText(saved, reloaded, "fuzz (saved)");
    } catch (const std::exception&) {
        std::abort();  // the writer produced text its own reader refuses
    }
    if (!(reloaded == loaded)) std::abort();  // a value changed on the way through the writer
    return 0;
}
