#pragma once
// One camera's view for the renderer: matrices, target, viewport, clearing and the scene's light,
// fog and sky as they apply to this view.
#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/UIQuad.h"

namespace rv {

using RenderTargetId = uint32_t;  // 0: the window

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class SkyMode { Gradient, Texture };

struct SceneLighting {
    Color ambient{0.35f, 0.38f, 0.45f, 1.0f};
    bool sunEnabled = false;
    Vector3 sunDirection{0, -1, 0};  // the way the light travels (world space, unit)
    Color sunColor = Color::white();
    float sunIntensity = 1.0f;
    float shadowStrength = 0.0f;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
    SkyMode sky = SkyMode::Gradient;
    Color skyTop{0.25f, 0.45f, 0.8f, 1.0f};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
    Color skyBottom{0.35f, 0.33f, 0.3f, 1.0f};
    TextureId skyTexture = 0;  // equirectangular; used when sky is Texture
};

struct RenderView {
    Matrix4x4 view;        // world to camera (camera looks along +Z)
    Matrix4x4 projection;  // camera to GL clip space
    Vector3 cameraPosition;
    RenderTargetId target = 0;
    // Pixels of the target, origin at the bottom left (as the normalised camera rectangle).
    int viewport[4] = {0, 0, 0, 0};
    ClearFlags clear = ClearFlags::Skybox;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    SceneLighting lighting;
    float time = 0.0f;  // game seconds, for scrolling textures
    PostProcessSettings post;  // screen effects drawn over the finished view
};

}  // namespace rv
