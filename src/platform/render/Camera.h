#pragma once
// A view into the world: perspective or orthographic, clip planes, a normalised viewport
// rectangle, a culling mask with per-layer distances, clearing, and an optional render texture.
// World-to-screen points use pixels with the origin at the bottom left and z = view depth.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class RenderTexture;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in metres
    // Normalised viewport: x, y from the bottom left, width, height.
    float rectX = 0.0f, rectY = 0.0f, rectWidth = 1.0f, rectHeight = 1.0f;
    int cullingMask = -1;  // all layers
    // Per layer: 0 uses the far plane; otherwise objects of that layer farther than this are not drawn.
    std::vector<float> layerCullDistances;
    bool layerCullSpherical = false;  // distance from the camera (true) or along its view axis
    std::string clearFlags = "Skybox";  // "Skybox", "SolidColor", "Depth", "Nothing"
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;  // cameras draw in increasing depth
    // A render-texture camera draws every this many frames (its picture holds in between); 1 is
    // every frame. Screen cameras always draw.
    int renderInterval = 1;

    static void DescribeFields(FieldTable& f);
    void Awake() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main(World& world);

    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    // Size of what the camera draws into: its render texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // False (and Skybox) for a bad clearFlags text; Awake logs it.
    bool ParseClearFlags(ClearFlags& out) const;
    float LayerCullDistance(int layer) const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // Pixels from the bottom left of the target, z = metres in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // 0..1 across the camera's viewport, z = view depth.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // A ray from the camera through a pixel (origin bottom left).
    Ray ScreenPointToRay(const Vector2& pixel) const;
    // In front of the camera and inside the screen rectangle.
    bool IsInView(const Vector3& world) const;

private:
    std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace rv
