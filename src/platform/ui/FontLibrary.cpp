/*
 * Hands out fonts cached by face and pixel size, sharing each file's bytes between sizes. The
 * library owns the fonts, so callers hold plain pointers.
 */
#include "platform/ui/FontLibrary.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace rv {

FontLibrary::FontLibrary() {
    const char* dir = std::getenv("RAVOZI_FONT_DIR");
    // A variable that is set but empty counts as unset.
    directory_ = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
}

const Font* FontLibrary::Get(const std::string& faceName, int pixelSize) {
    std::string face = faceName.empty() ? kDefaultFace : faceName;
    // Face names are plain file names inside the font folder, never paths.
    if (face.find('/') != std::string::npos || face.find("..") != std::string::npos) {
        if (!failed_[face]) Log::Error("FontLibrary", Str("font face \"", face, "\" is not a plain name"));
        failed_[face] = true;
        return nullptr;
    }
    auto key = std::make_pair(face, pixelSize);
    // Open fonts are looked up before the failure flag, so sizes that already work stay available.
    // The flag covers the whole face: one failed size stops new sizes from being tried and logged
    // again.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (failed_[face]) return nullptr;
    std::string error;
    const std::string file = directory_ + "/" + face + ".ttf";
    std::shared_ptr<const std::string>& bytes = faces_[file];
    if (!bytes) bytes = Font::ReadFace(file, error);
    std::unique_ptr<Font> font = bytes ? Font::Open(bytes, file, pixelSize, error) : nullptr;
    if (!font) {
        failed_[face] = true;
        Log::Error("FontLibrary", error + " (install fonts-dejavu-core or set RAVOZI_FONT_DIR)");
        return nullptr;
    }
    return (fonts_[key] = std::move(font)).get();
}

}  // namespace rv
