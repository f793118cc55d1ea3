#pragma once
// A PNG with a list of named rectangles (a JSON file beside it), or a single PNG used whole.
// Keeps its pixels so the texture can be made once a renderer exists.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/UIQuad.h"
#include "platform/ui/Sprite.h"

namespace rv {

class Resources;

class SpriteSheet {
public:
    // `path` without extension: "Sprites/Vederi2Icons" reads Sprites/Vederi2Icons.json and the
    // image it names; without a JSON file, Sprites/Name.png becomes one sprite named "".
    // Returns null when neither exists; throws ContentError for a bad list or image.
    static std::unique_ptr<SpriteSheet> Load(const Resources& resources, const std::string& path);
    // From memory (tests, generated sheets).
    static std::unique_ptr<SpriteSheet> FromPixels(std::string path, int width, int height, std::vector<unsigned char> rgba,
                                                   std::vector<Sprite> sprites);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    const Sprite* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

    TextureId texture() const { return texture_; }
    void SetTexture(TextureId id) { texture_ = id; }

private:
    void AddSprite(Sprite s);
    std::string path_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, size_t> byName_;
    TextureId texture_ = 0;
};

}  // namespace rv
