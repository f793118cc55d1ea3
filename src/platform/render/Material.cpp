/*
 * Matches blend names exactly, including case; an unknown name returns false and leaves `out`
 * unchanged.
 */
#include "platform/render/Material.h"

namespace rv {

bool Material::ParseBlend(const std::string& text, BlendMode& out) {
    if (text == "Opaque") out = BlendMode::Opaque;
    else if (text == "Alpha" || text == "Transparent") out = BlendMode::Alpha;
    else if (text == "Additive") out = BlendMode::Additive;
    else return false;
    return true;
}

}  // namespace rv
