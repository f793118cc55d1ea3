/*
 * Caches sprite sheets by path, remembers failed lookups and creates sheet textures on demand.
 * Find goes through Sheet, which loads on first request, and TextureOf uploads the kept pixels
 * once a renderer is set. Texture ids live in the sheets and belong to the current renderer, so
 * changing it resets them all.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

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
    // A ContentError passes straight through before the path is marked missing, so a broken sheet
    // is read again and throws again on the next request.
    std::unique_ptr<SpriteSheet> sheet = resources_ ? SpriteSheet::Load(*resources_, path) : nullptr;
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

const Sprite* SpriteLibrary::Find(const std::string& sheetPath, const std::string& name) {
    const SpriteSheet* sheet = Sheet(sheetPath);
    if (!sheet) return nullptr;
    if (const Sprite* s = sheet->Find(name)) return s;
    // The insertion succeeds only the first time, which limits the warning to one per sheet and
    // name.
    if (missing_.insert(sheetPath + "#" + name).second)
        Log::Warning("SpriteLibrary", Str("sprite sheet \"", sheetPath, "\" has no sprite \"", name, "\""));
    return nullptr;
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
