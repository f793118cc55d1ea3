/*
 * Builds sprite sheets, from resource files or from pixels already in memory, and looks their
 * sprites up by name. Both ways set path, size and pixels first and then pass their sprites
 * through AddSprite, which needs the size to work out texture coordinates. Load checks the list as
 * it goes and throws ContentError at the first bad entry, so a half-read sheet is never returned.
 * No texture is made here; the pixels stay with the sheet.
 */
#include "platform/ui/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"
#include "platform/core/Str.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Resources.h"

namespace rv {

namespace {
std::vector<unsigned char> DecodePng(const std::string& file, const std::string& bytes, int& w, int& h) {
    ImageFile::Pixels picture = ImageFile::Decode(bytes, file);
    w = picture.width;
    h = picture.height;
    // The pixels are a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(picture.rgba);
}
}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::Load(const Resources& resources, const std::string& path) {
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path_ = path;
    std::string listPath = path + ".json";
    std::optional<std::string> list = resources.ReadText(listPath);
    if (!list) {
        std::optional<std::string> png = resources.ReadText(path + ".png");
        if (!png) return nullptr;
        std::string file = resources.Resolve(path + ".png").value_or(path + ".png");
        sheet->pixels_ = DecodePng(file, *png, sheet->width_, sheet->height_);
        // Added after decoding because AddSprite divides by the sheet size; the whole picture gets
        // coordinates 0 to 1.
        sheet->AddSprite({"", nullptr, 0, 0, sheet->width_, sheet->height_});
        return sheet;
    }
    std::string file = resources.Resolve(listPath).value_or(listPath);
    nlohmann::json doc = JsonText::Parse(*list, file);
    if (!doc.is_object()) throw ContentError(file, "", "not a JSON object");
    if (!doc.contains("image") || !doc["image"].is_string()) throw ContentError(file, "/image", "missing image file name");
    std::string imageName = doc["image"];
    // The image is looked for in the list's folder: "UI/Icons" gives "UI/". Without a slash, npos
    // + 1 wraps to 0 and the folder is empty.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    std::optional<std::string> png = resources.ReadText(dir + imageName);
    if (!png) throw ContentError(file, "/image", Str("image \"", imageName, "\" not found beside the list"));
    sheet->pixels_ = DecodePng(resources.Resolve(dir + imageName).value_or(imageName), *png, sheet->width_, sheet->height_);
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) throw ContentError(file, "/sprites", "missing sprite list");
    const auto& sprites = doc["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        std::string where = Str("/sprites/", i);
        const auto& s = sprites[i];
        // Fractions are refused as well as missing keys; the error names the entry, for example
        // "/sprites/2/w".
        auto num = [&](const char* key) {
            if (!s.contains(key) || !s[key].is_number_integer()) throw ContentError(file, where + "/" + key, "missing integer");
            return s[key].get<int>();
        };
        if (!s.contains("name") || !s["name"].is_string()) throw ContentError(file, where + "/name", "missing name");
        Sprite sp{s["name"], nullptr, num("x"), num("y"), num("w"), num("h"), {}, {}};
        // Touching the far edge is allowed: in an image 64 wide, x 48 with width 16 passes and
        // width 17 throws.
        if (sp.x < 0 || sp.y < 0 || sp.width <= 0 || sp.height <= 0 || sp.x + sp.width > sheet->width_ ||
            sp.y + sp.height > sheet->height_)
            throw ContentError(file, where, Str("rectangle of \"", sp.name, "\" lies outside the ", sheet->width_, "x",
                                                sheet->height_, " image"));
        // Has to run before AddSprite, which would silently point the name at the newer entry.
        if (sheet->Find(sp.name)) throw ContentError(file, where + "/name", Str("sprite \"", sp.name, "\" listed twice"));
        sheet->AddSprite(std::move(sp));
    }
    return sheet;
}

std::unique_ptr<SpriteSheet> SpriteSheet::FromPixels(std::string path, int width, int height,
                                                     std::vector<unsigned char> rgba, std::vector<Sprite> sprites) {
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path_ = std::move(path);
    sheet->width_ = width;
    sheet->height_ = height;
    sheet->pixels_ = std::move(rgba);
    for (Sprite& s : sprites) sheet->AddSprite(std::move(s));
    return sheet;
}

void SpriteSheet::AddSprite(Sprite s) {
    // Sprites point back at their sheet, so a sheet must stay at one address once it has sprites.
    s.sheet = this;
    s.uvMin = {float(s.x) / float(width_), float(s.y) / float(height_)};
    s.uvMax = {float(s.x + s.width) / float(width_), float(s.y + s.height) / float(height_)};
    // Stores an index, not a pointer, because sprites_ may reallocate while it grows.
    byName_[s.name] = sprites_.size();
    sprites_.push_back(std::move(s));
}

const Sprite* SpriteSheet::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

std::vector<std::string> SpriteSheet::Names() const {
    std::vector<std::string> names;
    for (const Sprite& s : sprites_) names.push_back(s.name);
    return names;
}

}  // namespace rv
