/*
 * Implements the Renderer interface by bookkeeping alone, so code above it runs without a graphics
 * device. Resources are entries in maps keyed by id, and the latest UI list serves the coverage
 * test, the quad count and the test accessors. Within a frame, BeginFrame resets the statistics
 * and EndFrame adds the number of UI quads, so the UI has to be submitted before EndFrame to be
 * counted.
 */
#pragma once
// The backend of headless runs: keeps textures, meshes and render targets as records, counts what
// it would draw and draws nothing. Pixel reads come back empty, so nothing pretends to be a picture.
#include <unordered_map>

#include "platform/render/Renderer.h"
#include "platform/render/ScreenCover.h"

namespace rv {

class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}

    const char* backendName() const override { return "null"; }
    TextureId CreateTexture(int width, int height, const unsigned char* rgba) override;
    void UpdateTexture(TextureId id, int width, int height, const unsigned char* rgba) override;
    void DestroyTexture(TextureId id) override;
    // Replaces the previous list instead of adding to it; BeginFrame does not clear it, so a list
    // stays in force until the next submission.
    void SubmitUI(const std::vector<UIQuad>& quads) override { ui_ = quads; }
    bool uiCoversScreen() const override { return UICoversScreen(ui_, screenWidth(), screenHeight()); }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    MeshId CreateMesh(const Mesh& mesh, std::string& error) override;
    bool UpdateMesh(MeshId id, const Mesh& mesh, std::string& error) override;
    // Erasing an id that is not in the map does nothing, so destroying a mesh twice is harmless.
    void DestroyMesh(MeshId id) override { meshes_.erase(id); }
    RenderTargetId CreateRenderTarget(int width, int height) override;
    TextureId RenderTargetTexture(RenderTargetId id) const override;
    void DestroyRenderTarget(RenderTargetId id) override;

    void BeginFrame() override { stats_ = RenderStats{}; }
    void DrawView(const RenderView& view, const std::vector<DrawItem>& items,
                  const std::vector<DynamicBatch>& dynamics) override;
    // Set here rather than in SubmitUI, because BeginFrame would wipe a count made before it.
    void EndFrame() override { stats_.uiQuads = static_cast<int>(ui_.size()); }
    void Present() override {}
    std::vector<unsigned char> ReadPixels(int& width, int& height) override;
    std::vector<unsigned char> ReadRenderTarget(RenderTargetId id, int& width, int& height) override;
    const RenderStats& stats() const override { return stats_; }
    RenderStats& mutableStats() override { return stats_; }

    // For tests: what the last frame asked for.
    const std::vector<UIQuad>& submittedUI() const { return ui_; }
    const std::vector<RenderView>& views() const { return views_; }
    bool HasTexture(TextureId id) const { return textures_.count(id) != 0; }
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct Size {
        int width = 0, height = 0;
    };
    int width_, height_;
    std::unordered_map<TextureId, Size> textures_;
    std::unordered_map<MeshId, int> meshes_;  // index count
    // Links each render target to the id of its texture.
    std::unordered_map<RenderTargetId, TextureId> targets_;
    // The three id counters are separate, so a texture and a mesh can carry the same number.
    TextureId nextTexture_ = 1;
    MeshId nextMesh_ = 1;
    RenderTargetId nextTarget_ = 1;
    std::vector<UIQuad> ui_;
    std::vector<RenderView> views_;
    RenderStats stats_;
};

}  // namespace rv
