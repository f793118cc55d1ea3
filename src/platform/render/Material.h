#pragma once
// How a surface is shaded: colour, optional texture, emission, blending and texture scrolling.
// Renderers hold a shared material; asking for `material()` gives the object its own copy.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/UIQuad.h"

namespace rv {

enum class BlendMode {
    Opaque,    // depth-written, no blending
    Alpha,     // transparent: drawn after the opaque pass, back to front
    Additive,  // glows: adds its colour, never darkens
};

struct Material {
    std::string name;
    Color color = Color::white();
    // Texture resource path (below content/, e.g. "Textures/World/Brick.png") or a generated
    // texture ("generated:checker", "generated:white", "generated:particle", "generated:noise").
    std::string texturePath;
    TextureId texture = 0;  // resolved by the render system (0: plain white)
    std::string resolvedPath;  // the texturePath `texture` was resolved from
    Color emission = Color::black();
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;        // false: colour and texture only (sky objects, effects)
    bool fog = true;        // false: ignores fog (far sky objects, UI in the world)
    bool doubleSided = false;
    Vector2 textureOffset = Vector2::zero();
    Vector2 textureScale = Vector2::one();
    Vector2 textureScroll = Vector2::zero();  // offset change per second of game time

    bool transparent() const { return blend != BlendMode::Opaque; }
    // Parses "Opaque", "Alpha", "Transparent" or "Additive"; false for anything else.
    static bool ParseBlend(const std::string& text, BlendMode& out);
};

}  // namespace rv
