#pragma once
// The sun's shadow map: a depth picture of the opaque scene seen from the sun, covering a square
// around the camera, that the surface shader compares against (four filtered taps).
#include "platform/math/Matrix4x4.h"
#include "platform/render/GLFunctions.h"

namespace rv {

class GLShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kRange = 80.0f;  // metres of shadow in front of the camera

    explicit GLShadowMap(GLFunctions& gl) : gl_(gl) {}
    ~GLShadowMap();
    GLShadowMap(const GLShadowMap&) = delete;
    GLShadowMap& operator=(const GLShadowMap&) = delete;

    // False with the reason when the depth target cannot be made.
    bool Init(std::string& error);
    // Sun view-projection for a camera: the sun looks along `sunDirection` at a box that holds the
    // first kRange metres in front of the camera. Snapped to whole texels so shadows do not crawl.
    static Matrix4x4 LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection);
    // Binds the depth target (and clears it) for the caster pass.
    void BeginCasters();
    unsigned texture() const { return depth_; }

private:
    GLFunctions& gl_;
    unsigned fbo_ = 0, depth_ = 0;
};

}  // namespace rv
