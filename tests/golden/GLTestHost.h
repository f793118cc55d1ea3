#pragma once
// An offscreen GL window with a world and a RenderSystem on the GL backend, for pixel tests.
// Opening fails the test loudly: these tests must never pass by skipping.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/GLRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"

namespace rv {

class GLTestHost {
public:
    // Check `ok()` (and assert on it) before using the host.
    GLTestHost(int width, int height) {
        std::string error;
        window_ = Window::Open("Ravozi test", width, height, true, false, error);
        if (!window_) {
            error_ = "cannot open an offscreen GL window: " + error;
            return;
        }
        auto gl = GLRenderer::Create(*window_, error);
        if (!gl) {
            error_ = "cannot start the GL renderer: " + error;
            return;
        }
        renderer_ = gl.get();
        world_ = std::make_unique<World>(1);
        system_ = world_->AddSystem<RenderSystem>(*world_, std::move(gl));
    }
    ~GLTestHost() {
        world_.reset();  // the renderer goes with the world, before its context
        window_.reset();
    }

    bool ok() const { return system_ != nullptr; }
    const std::string& error() const { return error_; }
    World& world() { return *world_; }
    RenderSystem& system() { return *system_; }
    GLRenderer& renderer() { return *renderer_; }
    // Draws a frame and returns the window's pixels (top-down RGBA).
    std::vector<unsigned char> Draw(int& width, int& height) {
        system_->DrawFrame();
        return renderer_->ReadPixels(width, height);
    }

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    GLRenderer* renderer_ = nullptr;
    RenderSystem* system_ = nullptr;
    std::string error_;
};

// Pixel at (x, y) from the top left.
inline const unsigned char* PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
}

}  // namespace rv
