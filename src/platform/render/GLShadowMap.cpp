#include "platform/render/GLShadowMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Str.h"

namespace rv {

GLShadowMap::~GLShadowMap() {
    Release(cached_);
    Release(live_);
}

void GLShadowMap::Release(Target& t) {
    if (t.fbo) gl_.glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) gl_.glDeleteTextures(1, &t.depth);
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
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.glGenFramebuffers(1, &t.fbo);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    GLenum none = GL_NONE;
    gl_.glDrawBuffers(1, &none);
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
    liveStale_ = true;
    touched_ = dirty_ = 0;
    size_ = size;
    return Make(cached_, error) && Make(live_, error);
}

Matrix4x4 GLShadowMap::LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection,
                                   int size) {
    Vector3 dir = sunDirection.normalized();
    if (dir.sqrMagnitude() < 0.5f) dir = Vector3::down();
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion rotation = Quaternion::LookRotation(dir, up);
    Vector3 flatForward = Vector3{cameraForward.x, 0.0f, cameraForward.z}.normalized();
    Vector3 centre = cameraPosition + flatForward * (kRange * 0.4f);
    // Snap the centre, in the sun's own axes (depth too), to whole steps of texels: shadows do
    // not crawl, and the cached picture stays valid between steps.
    const float half = kRange * 0.6f;
    const float step = 2.0f * half / static_cast<float>(size > 0 ? size : kDefaultSize) * kStepTexels;
    Quaternion toLight = Quaternion::Inverse(rotation);
    Vector3 local = toLight * centre;
    local.x = std::floor(local.x / step) * step;
    local.y = std::floor(local.y / step) * step;
    local.z = std::floor(local.z / step) * step;
    centre = rotation * local;
    const float depthRange = 400.0f;
    Matrix4x4 view = Matrix4x4::View(centre - dir * (depthRange * 0.5f), rotation);
    return Matrix4x4::Ortho(-half, half, -half, half, 0.0f, depthRange) * view;
}

void GLShadowMap::BeginCachedCasters(uint64_t key) {
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, cached_.fbo);
    gl_.glViewport(0, 0, size_, size_);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    gl_.glClear(GL_DEPTH_BUFFER_BIT);
    cacheKey_ = key;
    cacheValid_ = true;
    liveStale_ = true;
}

void GLShadowMap::AddMovingCaster(const Matrix4x4& lightMatrix, const Vector3& centre, float radius) {
    Vector3 p = lightMatrix.MultiplyPoint3x4(centre);  // orthographic: already in clip space
    const float texelsPerNdc = 0.5f * static_cast<float>(size_);
    const float reach = radius / (kRange * 0.6f) * texelsPerNdc + 1.0f;  // a texel of margin
    const float tile = static_cast<float>(size_) / kTiles;
    auto tileOf = [&](float ndc, float offset) {
        float texel = (ndc * 0.5f + 0.5f) * static_cast<float>(size_) + offset;
        return std::clamp(static_cast<int>(std::floor(texel / tile)), 0, kTiles - 1);
    };
    for (int ty = tileOf(p.y, -reach); ty <= tileOf(p.y, reach); ++ty)
        for (int tx = tileOf(p.x, -reach); tx <= tileOf(p.x, reach); ++tx) touched_ |= 1ull << (ty * kTiles + tx);
}

void GLShadowMap::BeginMovingCasters() {
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, cached_.fbo);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.fbo);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    // A copy of the whole picture costs a software rasteriser as much as drawing it: copy only
    // the tiles that moving casters dirtied last time or will draw over now, a row's run at a time.
    const uint64_t copy = liveStale_ ? ~0ull : (touched_ | dirty_);
    const int tile = size_ / kTiles;
    for (int ty = 0; ty < kTiles; ++ty)
        for (int tx = 0; tx < kTiles;) {
            if (!(copy >> (ty * kTiles + tx) & 1ull)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < kTiles && (copy >> (ty * kTiles + end) & 1ull)) ++end;
            int x0 = tx * tile, x1 = end == kTiles ? size_ : end * tile;
            int y0 = ty * tile, y1 = ty == kTiles - 1 ? size_ : (ty + 1) * tile;
            gl_.glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            tx = end;
        }
    liveStale_ = false;
    dirty_ = touched_;
    touched_ = 0;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
    gl_.glViewport(0, 0, size_, size_);
}

}  // namespace rv
