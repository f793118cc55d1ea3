#pragma once
// The sun's shadow map: a depth picture of the opaque scene seen from the sun, covering a square
// around the camera, that the surface shader compares against (one filtered tap). Objects that
// have stood still are drawn into a cached picture that is kept until they, the sun or the
// shadowed square change; each frame only the moving casters are drawn over a copy of it.
#include <cstdint>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/render/GLFunctions.h"

namespace rv {

class GLShadowMap {
public:
    static constexpr int kDefaultSize = 1024;
    static constexpr float kRange = 80.0f;  // metres of shadow in front of the camera
    // The shadowed square moves in steps of this many texels, so the cached picture of the
    // still casters holds while the camera stays within a step.
    static constexpr int kStepTexels = 64;

    explicit GLShadowMap(GLFunctions& gl) : gl_(gl) {}
    ~GLShadowMap();
    GLShadowMap(const GLShadowMap&) = delete;
    GLShadowMap& operator=(const GLShadowMap&) = delete;

    // (Re)creates both depth targets at `size` texels a side; false with the reason when the
    // depth target cannot be made.
    bool Init(int size, std::string& error);
    int size() const { return size_; }
    // Sun view-projection for a camera: the sun looks along `sunDirection` at a box that holds the
    // first kRange metres in front of the camera, moved in whole steps of kStepTexels.
    static Matrix4x4 LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection,
                                 int size = kDefaultSize);
    // True when the cached picture was drawn for this key (the light matrix and still casters).
    bool CachedFor(uint64_t key) const { return cacheValid_ && cacheKey_ == key; }
    // Binds the cached target (and clears it) for the still casters drawn for `key`.
    void BeginCachedCasters(uint64_t key);
    // Notes where a moving caster falls this frame (its bounding sphere under `lightMatrix`).
    void AddMovingCaster(const Matrix4x4& lightMatrix, const Vector3& centre, float radius);
    // Brings the frame's target back to the cached picture where moving casters fell last time
    // or fall now (in tiles, not the whole picture) and binds it for this frame's moving casters.
    void BeginMovingCasters();
    // Forgets the cached picture (context changes, resizes).
    void Invalidate() { cacheValid_ = false; }
    // The picture surfaces read: the frame's target when moving casters were drawn this frame.
    unsigned texture(bool withMoving) const { return withMoving ? live_.depth : cached_.depth; }

private:
    struct Target {
        unsigned fbo = 0, depth = 0;
    };
    bool Make(Target& t, std::string& error);
    void Release(Target& t);

    GLFunctions& gl_;
    int size_ = 0;
    static constexpr int kTiles = 8;  // per side
    Target cached_, live_;
    uint64_t cacheKey_ = 0;
    bool cacheValid_ = false;
    bool liveStale_ = true;               // the frame's target differs from the cache anywhere
    uint64_t touched_ = 0, dirty_ = 0;    // tile bits: moving casters this frame, and in the target
};

}  // namespace rv
