#pragma once
// The sun's shadow map: a depth picture of the opaque scene seen from the sun, covering a square
// around the camera, that the surface shader compares against (one filtered tap). Objects that
// have stood still are drawn into a cached picture that is kept while the sun and the shadowed
// square hold; when still objects come, go or change, only the tiles their shadows cover are
// drawn again. Each frame only the moving casters are drawn over a copy of it.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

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
    static constexpr int kTiles = 8;  // per side
    // Along the sun the box moves in coarser steps: depth has room to spare, and each step
    // redraws the cached picture.
    static constexpr int kDepthSteps = 8;

    // An object whose shadow comes from the cached picture, as drawn this frame.
    struct StillCaster {
        uintptr_t id = 0;   // the object (never dereferenced)
        uint64_t key = 0;   // its shape, pose and sidedness
        Vector3 centre;     // world bounding sphere
        float radius = 0.0f;
    };

    // Sun view-projection for a camera: the sun looks along `sunDirection` at a box that holds the
    // first kRange metres in front of the camera, moved in whole steps of kStepTexels.
    static Matrix4x4 LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection,
                                 int size = kDefaultSize);
    // The same box, but it stays put until the camera's own box lies more than half a step past
    // it on some axis, so a camera swaying over a step's edge does not redraw the cache each
    // time. The same camera and sun give the same box again.
    Matrix4x4 Place(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection);
    // The tiles of the cached picture that no longer show `casters` (sorted here): all of them
    // when the box or the sun moved or nothing is cached, else those under every caster that
    // came, went or changed since the last call. Remembers the list for the next call.
    uint64_t StaleTiles(const Matrix4x4& lightMatrix, std::vector<StillCaster>& casters);
    // The tiles a bounding sphere covers in the picture under `lightMatrix`, a texel of margin
    // included.
    uint64_t TilesOf(const Matrix4x4& lightMatrix, const Vector3& centre, float radius) const;
    // The smallest rectangle of tiles holding `tiles`.
    static uint64_t TileRectangle(uint64_t tiles);
    // Binds the cached target with the rectangle of tiles `rectangle` cleared, and a scissor
    // around it, for the still casters over it; the scissor is left on.
    void BeginCachedTiles(uint64_t rectangle);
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
    struct TileSpan {
        int x0, x1, y0, y1;  // inclusive
    };
    // The tiles, of `tiles` a side, a bounding sphere covers (a texel of margin included).
    TileSpan SpanOf(const Matrix4x4& lightMatrix, const Vector3& centre, float radius, int tiles) const;
    bool Make(Target& t, std::string& error);
    void Release(Target& t);

    GLFunctions& gl_;
    int size_ = 0;
    Target cached_, live_;
    bool cacheValid_ = false;
    Matrix4x4 cachedMatrix_;                  // the box the cached picture was drawn for
    std::vector<StillCaster> cachedCasters_;  // and its casters, by id and key
    // The box's place in steps along the sun's axes, and the sun it was placed for.
    bool placed_ = false;
    int step_[3] = {0, 0, 0};
    Vector3 placedSun_;
    // Moving casters are small: the frame's target is brought back to the cache in finer tiles.
    static constexpr int kCopyTiles = 16;  // per side
    using CopyTiles = std::bitset<kCopyTiles * kCopyTiles>;
    CopyTiles touched_, dirty_ = CopyTiles().set();  // moving casters this frame; the frame's target unlike the cache
};

}  // namespace rv
