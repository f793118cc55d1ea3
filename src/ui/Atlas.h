#pragma once
// The sprites of one sprite sheet by name, loaded once and owned here, so a sprite handed out stays
// valid for as long as the atlas does, whatever happens to the UI's own sheet cache.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"

namespace rv {

class Resources;

class Atlas {
public:
    // An atlas of the sheet at `sheet` ("Sprites/Vederi2Icons"); empty until loaded.
    explicit Atlas(std::string sheet);
    // Loads an atlas at once (see Load).
    Atlas(const Resources& resources, std::string sheet);

    // Reads every sprite of the sheet; false (logged) when the sheet does not exist. A sheet whose
    // list or picture is broken throws ContentError naming the file.
    bool Load(const Resources& resources);
    void Unload();

    // The sprite of that name, or null with the warning "[Atlas] failed to get: <name>, returning NULL.".
    const Sprite* Get(const std::string& name) const;

    const std::string& sheetPath() const { return sheetPath_; }
    bool loaded() const { return sheet_ != nullptr; }
    // In the sheet's order.
    const std::vector<const Sprite*>& sprites() const { return sprites_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::string sheetPath_;
    std::unique_ptr<SpriteSheet> sheet_;
    std::vector<const Sprite*> sprites_;
    std::vector<std::string> names_;
};

}  // namespace rv
