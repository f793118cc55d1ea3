#pragma once
// An offscreen picture a camera renders into (the map view); its texture can be shown by the UI
// or put on a material. Made by RenderSystem::CreateRenderTexture, which owns the GPU side.
#include "platform/render/RenderView.h"

namespace rv {

class RenderTexture {
public:
    RenderTexture(int width, int height, RenderTargetId target, TextureId texture)
        : width_(width), height_(height), target_(target), texture_(texture) {}
    int width() const { return width_; }
    int height() const { return height_; }
    RenderTargetId target() const { return target_; }
    TextureId texture() const { return texture_; }
    // Set by RenderSystem when it frees the target; a released texture renders nothing.
    void MarkReleased() { target_ = 0; texture_ = 0; }
    // Whether a camera has drawn into it yet (cameras at a lower rate draw their first frame).
    bool drawn() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }
    // The picture missed a frame it was due (hidden under a full-screen cover): the next frame
    // draws it whatever the camera's rate.
    void MarkStale() { drawn_ = false; }

private:
    int width_, height_;
    RenderTargetId target_;
    TextureId texture_;
    bool drawn_ = false;
};

}  // namespace rv
