/*
 * Does the bookkeeping of a renderer without a graphics device. Create calls hand out ids and
 * store sizes or index counts, and DrawView looks items up in those records to add to the frame's
 * statistics. A render target owns an entry in the texture table, so the two are created and
 * released together.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/Mesh.h"

namespace rv {

// Id 0 means failure, here for a size that is not positive. The pixels are ignored.
TextureId NullRenderer::CreateTexture(int width, int height, const unsigned char*) {
    if (width <= 0 || height <= 0) return 0;
    TextureId id = nextTexture_++;
    textures_[id] = {width, height};
    return id;
}

void NullRenderer::UpdateTexture(TextureId id, int width, int height, const unsigned char*) {
    auto it = textures_.find(id);
    if (it != textures_.end() && width > 0 && height > 0) it->second = {width, height};
}

void NullRenderer::DestroyTexture(TextureId id) {
    // A target's texture must outlive its target, so the request is refused while any target
    // refers to it.
    for (auto& [rt, tex] : targets_)
        if (tex == id) {
            Log::Warning("NullRenderer", Str("texture ", id, " belongs to a render texture; release that instead"));
            return;
        }
    textures_.erase(id);
}

// Validation comes first, so a rejected mesh uses up no id and leaves its reason in `error`.
MeshId NullRenderer::CreateMesh(const Mesh& mesh, std::string& error) {
    if (!mesh.Validate(error)) return 0;
    MeshId id = nextMesh_++;
    meshes_[id] = static_cast<int>(mesh.triangles.size());
    return id;
}

bool NullRenderer::UpdateMesh(MeshId id, const Mesh& mesh, std::string& error) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        error = Str("mesh ", id, " does not exist");
        return false;
    }
    // A mesh that fails validation leaves the old record as it was.
    if (!mesh.Validate(error)) return false;
    it->second = static_cast<int>(mesh.triangles.size());
    return true;
}

RenderTargetId NullRenderer::CreateRenderTarget(int width, int height) {
    TextureId tex = CreateTexture(width, height, nullptr);
    if (!tex) return 0;
    RenderTargetId id = nextTarget_++;
    targets_[id] = tex;
    return id;
}

TextureId NullRenderer::RenderTargetTexture(RenderTargetId id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second;
}

void NullRenderer::DestroyRenderTarget(RenderTargetId id) {
    auto it = targets_.find(id);
    if (it == targets_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    TextureId tex = it->second;
    targets_.erase(it);
    textures_.erase(tex);
}

void NullRenderer::DrawView(const RenderView& view, const std::vector<DrawItem>& items,
                            const std::vector<DynamicBatch>& dynamics) {
    // BeginFrame zeroes the stats, so a count of 0 marks the frame's first view. Clearing here
    // rather than in EndFrame keeps views() readable after the frame.
    if (stats_.views == 0) views_.clear();
    views_.push_back(view);
    ++stats_.views;
    for (const DrawItem& item : items) {
        auto it = meshes_.find(item.mesh);
        if (it == meshes_.end() || !item.material) continue;
        ++stats_.instances;
        // The record holds indices, three per triangle: 36 indices count as 12 triangles.
        stats_.triangles += it->second / 3;
    }
    for (const DynamicBatch& b : dynamics) {
        if (b.indices.empty()) continue;
        ++stats_.dynamicBatches;
        stats_.triangles += static_cast<int>(b.indices.size() / 3);
    }
}

std::vector<unsigned char> NullRenderer::ReadPixels(int& width, int& height) {
    width = height = 0;
    return {};
}

std::vector<unsigned char> NullRenderer::ReadRenderTarget(RenderTargetId, int& width, int& height) {
    width = height = 0;
    return {};
}

}  // namespace rv
