#pragma once
// The frame-loop facility that draws the world: every enabled Camera's view (render-texture
// cameras first, then screen cameras by depth), then the UI quads, then presents. Headless runs
// get the null backend; windowed and offscreen runs the GL backend on the host's window.
// Scene-wide ambient, fog and sky come from the first active RenderSettings component, the sun
// from the first enabled Light.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"
#include "platform/scene/WorldSystem.h"

namespace rv {

class Camera;
struct Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class World;
struct SceneLighting;

class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    Renderer& renderer() { return *renderer_; }
    // Draws and presents; a no-op on the null backend (headless runs), which shows nothing.
    void OnRender(World& world) override;
    // Draws the current frame again and writes it as PNG; false (logged) without pixels or on a
    // write error.
    bool WriteScreenshot(const std::string& path) override;
    // Draws every camera and the UI without presenting (screenshots and tests read it back).
    void DrawFrame();

    // A texture by resource path or "generated:<name>", loaded once; 0 (logged once) when missing.
    TextureId LoadTexture(const std::string& path);
    // The shared material of content/Materials/<name>.json, read once; null (logged once with the
    // file and JSON pointer) when it is missing or bad.
    std::shared_ptr<Material> LoadMaterial(const std::string& name);
    std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height);
    void ReleaseRenderTexture(const std::shared_ptr<RenderTexture>& texture);
    const RenderStats& lastStats() const { return renderer_->stats(); }
    // The quality record every later frame is drawn with (defaults: the full look).
    const RenderQuality& quality() const { return quality_; }
    void SetQuality(const RenderQuality& quality);

    // Writes top-down RGBA pixels as a PNG file; false with the reason in `error`.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                         std::string& error);

private:
    struct MeshEntry {
        MeshId id = 0;
        Vector3 centre;
        float radius = 0.0f;
        uint32_t version = 0;
        std::weak_ptr<Mesh> source;  // dynamic meshes only
    };
    const MeshEntry* ResolveMesh(MeshRenderer& renderer);
    // A coarser upload of a round built-in shape; null when the shape has no coarser form.
    const MeshEntry* ResolveCoarse(const std::string& shape, int level);
    void ResolveTexture(Material& material);
    void CollectLighting(SceneLighting& out);
    void DrawCamera(Camera& camera, const SceneLighting& lighting);
    // Effect batches are rebuilt every view; their vertex and index lists move to the spares and
    // back, so the room they grew to stays.
    void Spare(DynamicBatch& batch);
    void RecycleBatches();

    World& world_;
    std::unique_ptr<Renderer> renderer_;
    RenderQuality quality_;
    bool drawsPixels_;
    std::unordered_map<std::string, MeshEntry> builtInMeshes_;
    std::unordered_map<std::string, std::array<MeshEntry, 2>> coarseMeshes_;  // detail levels 1 and 2
    std::unordered_map<const Mesh*, MeshEntry> dynamicMeshes_;
    std::unordered_map<std::string, TextureId> textures_;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
    std::unordered_set<std::string> reported_;  // content faults already logged
    std::vector<std::shared_ptr<RenderTexture>> renderTextures_;
    std::vector<MeshRenderer*> meshRenderers_;  // this frame's, gathered once for every camera
    std::vector<DrawItem> items_;
    std::vector<DynamicBatch> dynamics_;
    std::vector<DynamicBatch> spareBatches_;
    std::vector<Camera*> cameras_;
};

}  // namespace rv
