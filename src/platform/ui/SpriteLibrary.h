#pragma once
// The sprite sheets a world's UI has asked for, loaded once by path, with their textures made on
// the renderer when one is attached.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/ui/SpriteSheet.h"

namespace rv {

class Renderer;
class Resources;

class SpriteLibrary {
public:
    ~SpriteLibrary();
    void SetResources(const Resources* resources) { resources_ = resources; }
    // Textures go to this renderer from now on; detaching forgets (and frees) them.
    void SetRenderer(Renderer* renderer);
    // Drops the texture ids without freeing them (their renderer is gone).
    void ForgetTextures();

    // Null (logged once) when the sheet does not exist. A broken sheet (bad list, not a picture)
    // is logged once with its file and replaced by a checkered placeholder.
    const SpriteSheet* Sheet(const std::string& path);
    // Null (logged once) when the sheet or the name is missing; every name of a placeholder
    // sheet gives its one checkered sprite. With no name, a path that is no sheet or picture of
    // its own names a sprite of the sheet one folder up ("Sheet/Sprite").
    const Sprite* Find(const std::string& sheetPath, const std::string& name);
    // Adds a sheet made in memory under its path (tests, generated content).
    const SpriteSheet* Add(std::unique_ptr<SpriteSheet> sheet);
    // The texture of a sheet, created on first use; 0 without a renderer.
    TextureId TextureOf(const SpriteSheet& sheet);

private:
    static std::unique_ptr<SpriteSheet> Placeholder(const std::string& path);
    bool Exists(const std::string& path) const;
    const Resources* resources_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SpriteSheet>> sheets_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> placeholders_;
};

}  // namespace rv
