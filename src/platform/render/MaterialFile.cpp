/*
 * Builds a Material from JSON text. Parse goes through the keys of the top object and hands each
 * value to a small helper that checks its type and converts it. The helpers carry the file name
 * and a path such as "/color" only to say where a ContentError arose. The first bad value ends the
 * parse, so no half-read material is returned.
 */
#include "platform/render/MaterialFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"

namespace rv {

namespace {

using nlohmann::json;

std::vector<float> Numbers(const json& v, size_t minCount, size_t maxCount, const std::string& file,
                           const std::string& where) {
    // Checking the count here lets the callers index the result without checks of their own. The
    // message reads "3 to 4" for a range and just "2" when both limits agree.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        throw ContentError(file, where, "expected a list of " + std::to_string(minCount) +
                                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> out;
    for (const json& n : v) {
        if (!n.is_number()) throw ContentError(file, where, "expected numbers only");
        out.push_back(n.get<float>());
    }
    return out;
}

Color ColorOf(const json& v, const std::string& file, const std::string& where) {
    std::vector<float> c = Numbers(v, 3, 4, file, where);
    // Three numbers leave the colour opaque; a fourth sets alpha.
    return {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
}

Vector2 Vector2Of(const json& v, const std::string& file, const std::string& where) {
    std::vector<float> c = Numbers(v, 2, 2, file, where);
    return {c[0], c[1]};
}

bool BoolOf(const json& v, const std::string& file, const std::string& where) {
    // Types are strict: 0, 1 or "true" in quotes are refused.
    if (!v.is_boolean()) throw ContentError(file, where, "expected true or false");
    return v.get<bool>();
}

std::string StringOf(const json& v, const std::string& file, const std::string& where) {
    if (!v.is_string()) throw ContentError(file, where, "expected a text");
    return v.get<std::string>();
}

}  // namespace

Material MaterialFile::Parse(const std::string& text, const std::string& file) {
    json doc = JsonText::Parse(text, file);
    if (!doc.is_object()) throw ContentError(file, "", "expected an object of material settings");
    // Settings absent from the file keep the defaults of Material. Only the texture's path is read
    // here; its id stays 0.
    Material m;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const std::string where = "/" + key;
        const json& v = it.value();
        // A comment may hold any kind of value, as it is skipped before a type check.
        if (key == "comment") continue;
        if (key == "color") m.color = ColorOf(v, file, where);
        else if (key == "texture") m.texturePath = StringOf(v, file, where);
        else if (key == "emission") m.emission = ColorOf(v, file, where);
        else if (key == "blend") {
            // A value that is not text throws inside StringOf, so this message is only for text
            // that ParseBlend does not know.
            if (!Material::ParseBlend(StringOf(v, file, where), m.blend))
                throw ContentError(file, where, "unknown blend (use Opaque, Alpha or Additive)");
        } else if (key == "lit") m.lit = BoolOf(v, file, where);
        else if (key == "fog") m.fog = BoolOf(v, file, where);
        else if (key == "doubleSided") m.doubleSided = BoolOf(v, file, where);
        else if (key == "textureOffset") m.textureOffset = Vector2Of(v, file, where);
        else if (key == "textureScale") m.textureScale = Vector2Of(v, file, where);
        else if (key == "textureScroll") m.textureScroll = Vector2Of(v, file, where);
        else throw ContentError(file, where, "unknown material setting");
    }
    return m;
}

}  // namespace rv
