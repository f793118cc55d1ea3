#include "platform/ui/SpriteLibrary.h"

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Resources.h"

namespace rv {

// The renderer may already be gone when the world tears down (systems go in reverse order), and
// its textures go with it, so nothing is freed here.
SpriteLibrary::~SpriteLibrary() = default;

// Ids are destroyed through the renderer that made them, so this must happen before renderer_
// changes and while the old one is still alive. If it is already gone, ForgetTextures has to come
// first; the zeroed ids are then skipped here.
void SpriteLibrary::SetRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    for (auto& [path, sheet] : sheets_) {
        if (renderer_ && sheet->texture()) renderer_->DestroyTexture(sheet->texture());
        sheet->SetTexture(0);
    }
    renderer_ = renderer;
}

void SpriteLibrary::ForgetTextures() {
    for (auto& [path, sheet] : sheets_) sheet->SetTexture(0);
}

const SpriteSheet* SpriteLibrary::Sheet(const std::string& path) {
    if (auto it = sheets_.find(path); it != sheets_.end()) return it->second.get();
    if (missing_.count(path)) return nullptr;
    std::unique_ptr<SpriteSheet> sheet;
    try {
        sheet = resources_ ? SpriteSheet::Load(*resources_, path) : nullptr;
    } catch (const ContentError& e) {
        // A broken sheet is content to mend, not a reason to stop the game: every sprite asked
        // of it shows a checkered stand-in until then.
        Log::Error("SpriteLibrary", Str(e.what(), "; its sprites show a placeholder"));
        placeholders_.insert(path);
        return Add(Placeholder(path));
    }
    if (!sheet) {
        missing_.insert(path);
        Log::Warning("SpriteLibrary", Str("no sprite sheet or image at \"", path, "\"", resources_ ? "" : " (no content folder)"));
        return nullptr;
    }
    return Add(std::move(sheet));
}

const SpriteSheet* SpriteLibrary::Add(std::unique_ptr<SpriteSheet> sheet) {
    // Copied out first, because the sheet is moved into the map before the path is used for the
    // last time.
    std::string path = sheet->path();
    auto& slot = sheets_[path];
    slot = std::move(sheet);
    missing_.erase(path);
    return slot.get();
}

bool SpriteLibrary::Exists(const std::string& path) const {
    if (sheets_.count(path)) return true;
    return resources_ && (resources_->Resolve(path + ".json") || resources_->Resolve(path + ".png"));
}

const Sprite* SpriteLibrary::Find(const std::string& sheetPath, const std::string& name) {
    // A sprite's own path is its sheet's path and its name: "Sprites/Icons/Star" with no picture
    // of that name is the sprite "Star" of the sheet "Sprites/Icons".
    if (name.empty() && !Exists(sheetPath)) {
        const size_t cut = sheetPath.rfind('/');
        if (cut != std::string::npos && cut + 1 < sheetPath.size() && Exists(sheetPath.substr(0, cut)))
            return Find(sheetPath.substr(0, cut), sheetPath.substr(cut + 1));
    }
    const SpriteSheet* sheet = Sheet(sheetPath);
    if (!sheet) return nullptr;
    if (const Sprite* s = sheet->Find(name)) return s;
    if (placeholders_.count(sheetPath)) return sheet->Find("");
    // A picture of its own ("HeadSprite/HeadSprites/HeadSprite3") is named by its path alone.
    if (name.empty())
        if (std::vector<std::string> names = sheet->Names(); names.size() == 1) return sheet->Find(names.front());
    if (missing_.insert(sheetPath + "#" + name).second)
        Log::Warning("SpriteLibrary", Str("sprite sheet \"", sheetPath, "\" has no sprite \"", name, "\""));
    return nullptr;
}

std::unique_ptr<SpriteSheet> SpriteLibrary::Placeholder(const std::string& path) {
    const int side = 8;
    std::vector<unsigned char> rgba(side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &rgba[(y * side + x) * 4];
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = light ? 255 : 40, p[1] = light ? 0 : 0, p[2] = light ? 255 : 40, p[3] = 255;
        }
    Sprite whole;
    whole.width = side;
    whole.height = side;
    return SpriteSheet::FromPixels(path, side, side, std::move(rgba), {whole});
}

TextureId SpriteLibrary::TextureOf(const SpriteSheet& sheet) {
    if (!renderer_) return 0;
    // An id of 0 means not uploaded yet, so a refused texture is tried again on the next call.
    if (!sheet.texture()) {
        auto& mutableSheet = const_cast<SpriteSheet&>(sheet);
        mutableSheet.SetTexture(renderer_->CreateTexture(sheet.width(), sheet.height(), sheet.pixels().data()));
        if (!sheet.texture()) Log::Error("SpriteLibrary", Str("the renderer refused the texture of \"", sheet.path(), "\""));
    }
    return sheet.texture();
}

}  // namespace rv
