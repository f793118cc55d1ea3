/*
 * Draws and maintains two depth pictures of the same sun box: cached_ with the still casters, and
 * live_, a patched copy that also takes the moving ones. A frame gets its matrix from Place, asks
 * StaleTiles what the cache no longer shows, redraws that rectangle after BeginCachedTiles, then
 * notes movers with AddMovingCaster before BeginMovingCasters copies and binds. Tile sets are bit
 * masks numbered row by row, 8 a side for the cache and 16 a side for copying. The dirty_ set
 * links both halves, holding where live_ differs from cached_.
 */
#include "platform/render/GLShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Str.h"

namespace rv {

// The deletes go through gl_, so the function table must outlive this object and its GL context
// must still be current.
GLShadowMap::~GLShadowMap() {
    Release(cached_);
    Release(live_);
}

void GLShadowMap::Release(Target& t) {
    if (t.fbo) gl_.glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) gl_.glDeleteTextures(1, &t.depth);
    // Zeroed names make a second Release do nothing, so Init can call it on targets that were
    // never made.
    t = Target{};
}

bool GLShadowMap::Make(Target& t, std::string& error) {
    gl_.glGenTextures(1, &t.depth);
    gl_.glBindTexture(GL_TEXTURE_2D, t.depth);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of comparing a reference depth with the
    // stored one, and linear filtering then blends such results instead of raw depths.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.glGenFramebuffers(1, &t.fbo);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    // The target has no colour attachment, so colour output is switched off.
    GLenum none = GL_NONE;
    gl_.glDrawBuffers(1, &none);
    // The check applies to the bound framebuffer, so it has to run before the unbind. On failure
    // the names stay in t, and a later Release frees them.
    GLenum status = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = Str("shadow map target ", size_, "x", size_, " is incomplete (status ", status, ")");
        return false;
    }
    return true;
}

bool GLShadowMap::Init(int size, std::string& error) {
    Release(cached_);
    Release(live_);
    cacheValid_ = false;
    placed_ = false;
    touched_.reset();
    // The new live target holds no copy of the cache yet, so every copy tile starts out as
    // differing.
    dirty_.set();
    size_ = size;
    return Make(cached_, error) && Make(live_, error);
}

namespace {

struct Box {
    Vector3 dir;
    Quaternion rotation;
    Vector3 local;  // the ideal centre in the sun's axes
    float step = 0.0f, depthStep = 0.0f;
};

Box IdealBox(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection, int size) {
    Box b;
    b.dir = sunDirection.normalized();
    // A normalized direction has a squared length near 1; less than half means there was no usable
    // direction, and the sun then shines straight down.
    if (b.dir.sqrMagnitude() < 0.5f) b.dir = Vector3::down();
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // sun uses forward instead.
    Vector3 up = std::fabs(b.dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    b.rotation = Quaternion::LookRotation(b.dir, up);
    // Pitch is dropped, so looking up or down while keeping the same heading does not shift the
    // box.
    Vector3 flatForward = Vector3{cameraForward.x, 0.0f, cameraForward.z}.normalized();
    // The centre lies 32 m ahead and the half side is 48 m, so before snapping the box reaches
    // from 16 m behind the camera to 80 m in front when the view runs along one of its sides.
    Vector3 centre = cameraPosition + flatForward * (GLShadowMap::kRange * 0.4f);
    const float half = GLShadowMap::kRange * 0.6f;
    // At 1024 texels the 96 m side gives 0.09375 m a texel, hence a step of 6 m and a depth step
    // of 48 m.
    b.step = 2.0f * half / static_cast<float>(size > 0 ? size : GLShadowMap::kDefaultSize) * GLShadowMap::kStepTexels;
    b.depthStep = b.step * GLShadowMap::kDepthSteps;
    b.local = Quaternion::Inverse(b.rotation) * centre;
    return b;
}

// The box whose centre lies at whole steps `steps` in the sun's own axes (depth too): shadows do
// not crawl, and the cached picture stays valid between steps.
Matrix4x4 BoxMatrix(const Box& b, const int steps[3]) {
    // A sideways step is a whole number of texels, so still geometry lands on the same texel
    // positions after a move. The result depends only on the sun, the size and the steps, which
    // lets equal steps reproduce the matrix bit for bit.
    Vector3 local{static_cast<float>(steps[0]) * b.step, static_cast<float>(steps[1]) * b.step,
                  static_cast<float>(steps[2]) * b.depthStep};
    Vector3 centre = b.rotation * local;
    const float half = GLShadowMap::kRange * 0.6f;
    const float depthRange = 400.0f;
    // The eye sits 200 m back towards the sun, putting the box centre in the middle of the 400 m
    // depth range.
    Matrix4x4 view = Matrix4x4::View(centre - b.dir * (depthRange * 0.5f), b.rotation);
    return Matrix4x4::Ortho(-half, half, -half, half, 0.0f, depthRange) * view;
}

}  // namespace

Matrix4x4 GLShadowMap::LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection,
                                   int size) {
    // Keeps no state: each axis is floored afresh, without the holding band that Place adds.
    Box b = IdealBox(cameraPosition, cameraForward, sunDirection, size);
    const int steps[3] = {static_cast<int>(std::floor(b.local.x / b.step)), static_cast<int>(std::floor(b.local.y / b.step)),
                          static_cast<int>(std::floor(b.local.z / b.depthStep))};
    return BoxMatrix(b, steps);
}

Matrix4x4 GLShadowMap::Place(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection) {
    Box b = IdealBox(cameraPosition, cameraForward, sunDirection, size_);
    const float ideal[3] = {b.local.x / b.step, b.local.y / b.step, b.local.z / b.depthStep};
    // The threshold is an angle of roughly 0.08 degrees. placedSun_ is not updated below it, so a
    // slow drift adds up against the sun the steps were chosen for until it crosses.
    const bool sameSun = placed_ && Vector3::Dot(b.dir, placedSun_) > 0.999999f;
    for (int axis = 0; axis < 3; ++axis) {
        const float p = ideal[axis];
        const float held = static_cast<float>(step_[axis]);
        // An axis holding step 3 stays there while the ideal place is in [2.5, 4.5). At 4.5 it
        // becomes 4, whose band starts at 3.5, so swaying around the edge does not flip it back.
        if (!sameSun || p < held - 0.5f || p >= held + 1.5f) step_[axis] = static_cast<int>(std::floor(p));
    }
    if (!sameSun) placedSun_ = b.dir;
    placed_ = true;
    return BoxMatrix(b, step_);
}

GLShadowMap::TileSpan GLShadowMap::SpanOf(const Matrix4x4& lightMatrix, const Vector3& centre, float radius,
                                          int tiles) const {
    Vector3 p = lightMatrix.MultiplyPoint3x4(centre);  // orthographic: already in clip space
    const float size = static_cast<float>(size_ > 0 ? size_ : kDefaultSize);
    // At 1024 texels a 3 m sphere reaches 3 / 48 * 512 + 1 = 33 texels. Centred in the picture it
    // spans texels 479 to 545, which are tiles 3 and 4 of 8.
    const float reach = radius / (kRange * 0.6f) * 0.5f * size + 1.0f;  // a texel of margin
    const float tile = size / static_cast<float>(tiles);
    auto tileOf = [&](float ndc, float offset) {
        float texel = (ndc * 0.5f + 0.5f) * size + offset;
        // Clamping means a sphere outside the box still marks edge tiles: the answer may be too
        // large but is never empty.
        return std::clamp(static_cast<int>(std::floor(texel / tile)), 0, tiles - 1);
    };
    return {tileOf(p.x, -reach), tileOf(p.x, reach), tileOf(p.y, -reach), tileOf(p.y, reach)};
}

uint64_t GLShadowMap::TilesOf(const Matrix4x4& lightMatrix, const Vector3& centre, float radius) const {
    const TileSpan span = SpanOf(lightMatrix, centre, radius, kTiles);
    uint64_t tiles = 0;
    for (int ty = span.y0; ty <= span.y1; ++ty)
        for (int tx = span.x0; tx <= span.x1; ++tx) tiles |= 1ull << (ty * kTiles + tx);
    return tiles;
}

// A scissor is one rectangle, so scattered tiles must be widened to it. Bits 0 and 9, tiles (0,0)
// and (1,1), give bits 0, 1, 8 and 9; still casters over the added tiles need redrawing too.
uint64_t GLShadowMap::TileRectangle(uint64_t tiles) {
    if (!tiles) return 0;
    int x0 = kTiles, x1 = -1, y0 = kTiles, y1 = -1;
    for (int t = 0; t < kTiles * kTiles; ++t)
        if (tiles >> t & 1ull) {
            x0 = std::min(x0, t % kTiles);
            x1 = std::max(x1, t % kTiles);
            y0 = std::min(y0, t / kTiles);
            y1 = std::max(y1, t / kTiles);
        }
    uint64_t rectangle = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) rectangle |= 1ull << (y * kTiles + x);
    return rectangle;
}

uint64_t GLShadowMap::StaleTiles(const Matrix4x4& lightMatrix, std::vector<StillCaster>& casters) {
    // Sorting by id and then key allows a single merge pass over both lists. A changed key matches
    // nothing, so the old and the new sphere are both marked, covering where the shadow was and
    // where it is.
    auto before = [](const StillCaster& a, const StillCaster& b) { return a.id != b.id ? a.id < b.id : a.key < b.key; };
    std::sort(casters.begin(), casters.end(), before);
    uint64_t stale = 0;
    // The comparison is bitwise, so any change in the matrix, however small, makes the whole cache
    // stale.
    if (!cacheValid_ || std::memcmp(cachedMatrix_.m, lightMatrix.m, sizeof(lightMatrix.m)) != 0) {
        stale = ~0ull;
    } else {
        // Whatever is in one list and not the other: its shadow came, went or moved.
        size_t i = 0, j = 0;
        const std::vector<StillCaster>& old = cachedCasters_;
        while (i < old.size() || j < casters.size()) {
            if (j == casters.size() || (i < old.size() && before(old[i], casters[j]))) {
                stale |= TilesOf(lightMatrix, old[i].centre, old[i].radius);
                ++i;
            } else if (i == old.size() || before(casters[j], old[i])) {
                stale |= TilesOf(lightMatrix, casters[j].centre, casters[j].radius);
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    }
    // The new state is remembered before anything is drawn, so the caller must redraw the returned
    // tiles now; the next call will not report these changes again.
    cachedMatrix_ = lightMatrix;
    cachedCasters_.assign(casters.begin(), casters.end());
    return stale;
}

// The rectangle must hold at least one tile, because an empty one would give the scissor a
// negative width.
void GLShadowMap::BeginCachedTiles(uint64_t rectangle) {
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, cached_.fbo);
    gl_.glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask as well as the scissor, so writing must be on before the clear.
    gl_.glDepthMask(GL_TRUE);
    int x0 = kTiles, x1 = 0, y0 = kTiles, y1 = 0;
    for (int t = 0; t < kTiles * kTiles; ++t)
        if (rectangle >> t & 1ull) {
            x0 = std::min(x0, t % kTiles);
            x1 = std::max(x1, t % kTiles + 1);
            y0 = std::min(y0, t / kTiles);
            y1 = std::max(y1, t / kTiles + 1);
        }
    const int tile = size_ / kTiles;
    auto edge = [&](int t) { return t == kTiles ? size_ : t * tile; };
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glScissor(edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0));
    gl_.glClear(GL_DEPTH_BUFFER_BIT);
    cacheValid_ = true;
    // The frame's target no longer matches the cache there.
    constexpr int kPer = kCopyTiles / kTiles;
    // Each cache tile covers 2 by 2 copy tiles: tile 9, at (1,1), marks copy tiles 34, 35, 50 and
    // 51.
    for (int t = 0; t < kTiles * kTiles; ++t)
        if (rectangle >> t & 1ull)
            for (int dy = 0; dy < kPer; ++dy)
                for (int dx = 0; dx < kPer; ++dx)
                    dirty_.set(static_cast<size_t>(((t / kTiles) * kPer + dy) * kCopyTiles + (t % kTiles) * kPer + dx));
}

// Marks add up until BeginMovingCasters consumes them, so every mover must be noted before that
// call.
void GLShadowMap::AddMovingCaster(const Matrix4x4& lightMatrix, const Vector3& centre, float radius) {
    const TileSpan span = SpanOf(lightMatrix, centre, radius, kCopyTiles);
    for (int ty = span.y0; ty <= span.y1; ++ty)
        for (int tx = span.x0; tx <= span.x1; ++tx) touched_.set(static_cast<size_t>(ty * kCopyTiles + tx));
}

void GLShadowMap::BeginMovingCasters() {
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, cached_.fbo);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.fbo);
    // Blits are clipped by the scissor, which BeginCachedTiles leaves on.
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    // A copy of the whole picture costs a software rasteriser as much as drawing it: copy only
    // the tiles that moving casters dirtied last time or will draw over now, a row's run at a time.
    const CopyTiles copy = touched_ | dirty_;
    auto copied = [&](int tx, int ty) { return copy.test(static_cast<size_t>(ty * kCopyTiles + tx)); };
    const int tile = size_ / kCopyTiles;
    for (int ty = 0; ty < kCopyTiles; ++ty)
        for (int tx = 0; tx < kCopyTiles;) {
            if (!copied(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < kCopyTiles && copied(end, ty)) ++end;
            int x0 = tx * tile, x1 = end == kCopyTiles ? size_ : end * tile;
            int y0 = ty * tile, y1 = ty == kCopyTiles - 1 ? size_ : (ty + 1) * tile;
            // Depth blits allow only nearest filtering and need matching depth formats, which both
            // targets get from Make.
            gl_.glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            tx = end;
        }
    // This frame's movers are about to be drawn there, so these are the tiles to restore next
    // time.
    dirty_ = touched_;
    touched_.reset();
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
    gl_.glViewport(0, 0, size_, size_);
}

}  // namespace rv
