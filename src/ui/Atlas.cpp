/*
 * Loads a sprite sheet and keeps parallel lists of its names and sprite pointers beside it;
 * lookups go to the sheet itself, so without a loaded sheet they warn and give null.
 */
#include "ui/Atlas.h"

#include <utility>

#include "platform/core/Log.h"

namespace rv {

Atlas::Atlas(std::string sheet) : sheetPath_(std::move(sheet)) {}

Atlas::Atlas(const Resources& resources, std::string sheet) : sheetPath_(std::move(sheet)) { Load(resources); }

bool Atlas::Load(const Resources& resources) {
    // The earlier sheet goes first, so a failed reload leaves the atlas empty rather than stale.
    Unload();
    sheet_ = SpriteSheet::Load(resources, sheetPath_);
    if (!sheet_) {
        Log::Warning("Atlas", "Sprite sheet " + sheetPath_ + " not found; every sprite of it will be missing.");
        return false;
    }
    names_ = sheet_->Names();
    for (const std::string& name : names_) sprites_.push_back(sheet_->Find(name));
    return true;
}

void Atlas::Unload() {
    sprites_.clear();
    names_.clear();
    sheet_.reset();
}

const Sprite* Atlas::Get(const std::string& name) const {
    const Sprite* sprite = sheet_ ? sheet_->Find(name) : nullptr;
    if (!sprite) Log::Warning("Atlas", "failed to get: " + name + ", returning NULL.");
    return sprite;
}

}  // namespace rv
