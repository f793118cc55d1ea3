#pragma once
// The drawing interface the rest of the engine talks to; GL and null backends implement it.
// Textures and UI quads are the part the UI layer uses; meshes, render targets and views are the
// 3D part, fed once per frame by RenderSystem: BeginFrame, DrawView per camera, EndFrame (UI on
// top), Present.
#include <string>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderView.h"
#include "platform/render/UIQuad.h"

namespace rv {

class Mesh;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* backendName() const = 0;
    // RGBA8 pixels, top row first. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const unsigned char* rgba) = 0;
    virtual void UpdateTexture(TextureId id, int width, int height, const unsigned char* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Replaces this frame's UI quads with a copy (drawn over the scene at the next render).
    virtual void SubmitUI(const std::vector<UIQuad>& quads) = 0;
    // Whether the submitted UI hides the whole window (see UICoversScreen): views need not be drawn.
    virtual bool uiCoversScreen() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // --- 3D --------------------------------------------------------------------------------------
    // Uploads a mesh; 0 (with `error` filled) when the mesh is malformed.
    virtual MeshId CreateMesh(const Mesh& mesh, std::string& error) = 0;
    virtual bool UpdateMesh(MeshId id, const Mesh& mesh, std::string& error) = 0;
    virtual void DestroyMesh(MeshId id) = 0;
    // An offscreen colour + depth target; its colour is a texture the UI and materials can show.
    virtual RenderTargetId CreateRenderTarget(int width, int height) = 0;
    virtual TextureId RenderTargetTexture(RenderTargetId id) const = 0;
    virtual void DestroyRenderTarget(RenderTargetId id) = 0;

    // Shadow map size, screen effects and render scale of later frames (the rest of the record is
    // applied by RenderSystem before items reach the backend).
    virtual void SetQuality(const RenderQuality& quality) { (void)quality; }

    // The sun's shadow box of a view (its view-projection) when the view will be drawn with
    // shadows: objects out of the camera's sight but inside it still cast shadows into the view.
    virtual bool ShadowCasterBox(const RenderView& view, Matrix4x4& lightMatrix) {
        (void)view;
        (void)lightMatrix;
        return false;
    }

    virtual void BeginFrame() = 0;
    virtual void DrawView(const RenderView& view, const std::vector<DrawItem>& items,
                          const std::vector<DynamicBatch>& dynamics) = 0;
    // Draws the submitted UI quads over the window.
    virtual void EndFrame() = 0;
    virtual void Present() = 0;
    // The window's pixels (top-down RGBA) as drawn since BeginFrame; empty when the backend draws nothing.
    virtual std::vector<unsigned char> ReadPixels(int& width, int& height) = 0;
    virtual std::vector<unsigned char> ReadRenderTarget(RenderTargetId id, int& width, int& height) = 0;
    virtual const RenderStats& stats() const = 0;
    virtual RenderStats& mutableStats() = 0;
};

}  // namespace rv
