#pragma once
// Reads a shared material from content/Materials/<Name>.json: an object whose keys are the
// Material members ("color", "texture", "emission", "blend", "lit", "fog", "doubleSided",
// "textureOffset", "textureScale", "textureScroll"). Renderers naming the same file share it.
#include <string>

#include "platform/render/Material.h"

namespace rv {

class MaterialFile {
public:
    // Throws ContentError naming `file` and the JSON pointer of the fault.
    static Material Parse(const std::string& text, const std::string& file);
    // "Brick" -> "Materials/Brick.json".
    static std::string PathFor(const std::string& name) { return "Materials/" + name + ".json"; }
};

}  // namespace rv
