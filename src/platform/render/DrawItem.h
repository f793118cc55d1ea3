#pragma once
// What a camera hands the renderer for one frame: mesh instances (batched by the backend into
// instanced draws) and CPU-built geometry for particles, trails and lines.
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"

namespace rv {

using MeshId = uint32_t;  // 0: none

struct DrawItem {
    MeshId mesh = 0;
    MeshId shape = 0;  // the full-detail mesh `mesh` stands for (a coarser one far away)
    const Material* material = nullptr;  // valid for the frame it is drawn in
    Matrix4x4 model;
    Color color = Color::white();        // the material colour, copied so instances batch by key only
    Color emission = Color::black();
    float viewDepth = 0.0f;              // distance along the view axis (sorting of transparent items)
    Vector3 centre;                      // world bounding sphere (shadow caster culling)
    float radius = 0.0f;
    // False once the object has held its pose for a while: its shadow can come from a cached picture.
    bool moving = true;
    // Out of the camera's sight, in the sun's shadow box: cast shadows only.
    bool casterOnly = false;
    uintptr_t source = 0;  // the object it draws, the same each frame (never dereferenced)
};

struct DynamicVertex {
    Vector3 position;  // world space
    Vector2 uv;
    Color color;
};

// One run of camera-facing quads or strips with a single texture and blend mode.
struct DynamicBatch {
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    bool fog = true;
    float viewDepth = 0.0f;
};

}  // namespace rv
