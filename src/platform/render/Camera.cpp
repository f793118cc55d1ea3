/*
 * Turns a camera's settings and its transform into view and projection matrices, and converts
 * points between world, viewport and pixels. Sizes come from the target, then shrink to the
 * viewport rectangle, which sets the aspect ratio used by the projection. World points pass
 * through view, projection, viewport and pixel space in that order, and ScreenPointToRay runs the
 * same path backwards, so a change to one direction must be matched in the other.
 */
#include "platform/render/Camera.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Camera);

namespace {
// Without a renderer (tests building worlds by hand) cameras assume the default window.
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
}  // namespace

void Camera::DescribeFields(FieldTable& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("rectX", &Camera::rectX)
        .Add("rectY", &Camera::rectY)
        .Add("rectWidth", &Camera::rectWidth)
        .Add("rectHeight", &Camera::rectHeight)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("layerCullDistances", &Camera::layerCullDistances)
        .Add("layerCullSpherical", &Camera::layerCullSpherical)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("depth", &Camera::depth)
        .Add("renderInterval", &Camera::renderInterval);
}

// Parses only to report bad text; the result is dropped and clearFlags keeps its value.
void Camera::Awake() {
    ClearFlags unused;
    if (!ParseClearFlags(unused))
        Log::Error("Camera", Str(gameObject()->name(), ": unknown clearFlags \"", clearFlags,
                                 "\" (use Skybox, SolidColor, Depth or Nothing); drawing the sky"));
}

Camera* Camera::main(World& world) {
    // Asked many times a frame: read the kept list in place.
    auto tagged = [](Camera* c) { return c->enabled() && c->gameObject()->CompareTag("MainCamera"); };
    // The tagged search runs over all cameras first, so a tagged one wins even if an untagged one
    // comes earlier.
    if (Camera* c = world.FindObjectOfType<Camera>(tagged)) return c;
    return world.FindObjectOfType<Camera>([](Camera* c) { return c->enabled(); });
}

// The match is case-sensitive. The output is written in every case, so callers may ignore the
// return value.
bool Camera::ParseClearFlags(ClearFlags& out) const {
    if (clearFlags == "Skybox") out = ClearFlags::Skybox;
    else if (clearFlags == "SolidColor") out = ClearFlags::SolidColor;
    else if (clearFlags == "Depth") out = ClearFlags::Depth;
    else if (clearFlags == "Nothing") out = ClearFlags::Nothing;
    else {
        out = ClearFlags::Skybox;
        return false;
    }
    return true;
}

float Camera::LayerCullDistance(int layer) const {
    // The list may be shorter than the number of layers; a layer without an entry reads as 0,
    // meaning no distance of its own.
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return 0.0f;
    return layerCullDistances[static_cast<size_t>(layer)];
}

int Camera::targetWidth() const {
    if (targetTexture_) return targetTexture_->width();
    if (auto* rs = world().GetSystem<RenderSystem>()) return rs->renderer().screenWidth();
    return kDefaultWidth;
}

int Camera::targetHeight() const {
    if (targetTexture_) return targetTexture_->height();
    if (auto* rs = world().GetSystem<RenderSystem>()) return rs->renderer().screenHeight();
    return kDefaultHeight;
}

// Both sizes are positive, so adding a half and truncating rounds to nearest.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(rectWidth * static_cast<float>(targetWidth()) + 0.5f)); }
// At least one pixel, which also keeps aspect() from dividing by zero. Half of a 721-pixel target
// is 360.5 and rounds to 361.
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(rectHeight * static_cast<float>(targetHeight()) + 0.5f));  // NOLINT(bugprone-incorrect-roundings)
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::View(t.position(), t.rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since the projection divides by their difference.
    // Both set to 0 become 0.0001 and about 0.0011.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Matrix4x4 view = worldToCameraMatrix();
    Vector3 v = view.MultiplyPoint3x4(world);
    Matrix4x4 p = projectionMatrix();
    // Clip coordinates by hand: MultiplyPoint would divide by a negative w behind the camera.
    float cx = p(0, 0) * v.x + p(0, 1) * v.y + p(0, 2) * v.z + p(0, 3);
    float cy = p(1, 0) * v.x + p(1, 1) * v.y + p(1, 2) * v.z + p(1, 3);
    float cw = p(3, 0) * v.x + p(3, 1) * v.y + p(3, 2) * v.z + p(3, 3);
    // In perspective w reaches zero in the camera's own plane; a tiny value avoids the division by
    // zero.
    if (std::fabs(cw) < 1e-8f) cw = 1e-8f;
    // Maps -1..1 to 0..1. Points behind a perspective camera come out mirrored in x and y, so
    // callers must check z.
    return {cx / cw * 0.5f + 0.5f, cy / cw * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 vp = WorldToViewportPoint(world);
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // With rectX 0.5, rectWidth 0.5 and a 1280-pixel target, the viewport's middle lands at pixel
    // 960.
    return {(rectX + vp.x * rectWidth) * w, (rectY + vp.y * rectHeight) * h, vp.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Undoes WorldToScreenPoint: pixel 960 in that example gives 0.5 again, the middle of the
    // viewport.
    float vx = (pixel.x / w - rectX) / rectWidth, vy = (pixel.y / h - rectY) / rectHeight;
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    // Depths -1 and 1 are the near and far planes in clip space; the two points between them give
    // the direction.
    Vector3 nearPoint = inv.MultiplyPoint({vx * 2.0f - 1.0f, vy * 2.0f - 1.0f, -1.0f});
    Vector3 farPoint = inv.MultiplyPoint({vx * 2.0f - 1.0f, vy * 2.0f - 1.0f, 1.0f});
    // Perspective rays all start at the camera, while orthographic rays are parallel and need
    // their own start on the near plane.
    return Ray(orthographic ? nearPoint : transform().position(), farPoint - nearPoint);
}

bool Camera::IsInView(const Vector3& world) const {
    Vector3 s = WorldToScreenPoint(world);
    // The depth test rejects mirrored points behind the camera. The bounds are those of the whole
    // target, not the camera's viewport, and neither clip plane is tested.
    return s.z >= 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= static_cast<float>(targetWidth()) &&
           s.y <= static_cast<float>(targetHeight());
}

}  // namespace rv
