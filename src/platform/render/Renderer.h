#pragma once
// The drawing interface the rest of the engine talks to; GL and null backends implement it.
// (Textures and UI quads are the part the UI layer uses; the 3D scene API lives beside them.)
#include <vector>

#include "platform/render/UIQuad.h"

namespace rv {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* backendName() const = 0;
    // RGBA8 pixels, top row first. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const unsigned char* rgba) = 0;
    virtual void UpdateTexture(TextureId id, int width, int height, const unsigned char* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Replaces this frame's UI quads (drawn over the scene at the next render).
    virtual void SubmitUI(std::vector<UIQuad> quads) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

}  // namespace rv
