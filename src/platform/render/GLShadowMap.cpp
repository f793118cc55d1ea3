/*
 * Owns a depth texture with its framebuffer and computes the sun's matrix for it. Init must
 * succeed before BeginCasters, which prepares the target for the caster draws. Those draws and the
 * later surface lookup need the same LightMatrix result, or shadows land in the wrong place.
 */
#include "platform/render/GLShadowMap.h"

#include <cmath>

#include "platform/core/Str.h"

namespace rv {

// The GL context must still be current here, and the function table behind gl_ must outlive this
// object.
GLShadowMap::~GLShadowMap() {
    if (fbo_) gl_.glDeleteFramebuffers(1, &fbo_);
    if (depth_) gl_.glDeleteTextures(1, &depth_);
}

bool GLShadowMap::Init(std::string& error) {
    gl_.glGenTextures(1, &depth_);
    gl_.glBindTexture(GL_TEXTURE_2D, depth_);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering together with the compare mode set below blends comparison results, not
    // depths.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.glGenFramebuffers(1, &fbo_);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // With no colour attachment, colour output has to be switched off explicitly.
    GLenum none = GL_NONE;
    gl_.glDrawBuffers(1, &none);
    GLenum status = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = Str("shadow map target is incomplete (status ", status, ")");
        return false;
    }
    return true;
}

Matrix4x4 GLShadowMap::LightMatrix(const Vector3& cameraPosition, const Vector3& cameraForward, const Vector3& sunDirection) {
    Vector3 dir = sunDirection.normalized();
    // A direction too short to normalise becomes straight down.
    if (dir.sqrMagnitude() < 0.5f) dir = Vector3::down();
    // A nearly vertical sun would be parallel to the usual up vector and leave the rotation
    // undefined.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion rotation = Quaternion::LookRotation(dir, up);
    Vector3 flatForward = Vector3{cameraForward.x, 0.0f, cameraForward.z}.normalized();
    // With kRange 80 the centre lies 32 m ahead and `half` is 48, so along the view the square
    // runs from 16 m behind to 80 m ahead.
    Vector3 centre = cameraPosition + flatForward * (kRange * 0.4f);
    // Snap the centre, in the sun's own axes, to whole shadow texels.
    const float half = kRange * 0.6f;
    // 96 m over 1024 texels is 0.09375 m each.
    const float texel = 2.0f * half / static_cast<float>(kSize);
    Quaternion toLight = Quaternion::Inverse(rotation);
    Vector3 local = toLight * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rotation * local;
    const float depthRange = 400.0f;
    // Starting 200 m back towards the sun puts the centre midway in the 400 m depth range.
    Matrix4x4 view = Matrix4x4::View(centre - dir * (depthRange * 0.5f), rotation);
    return Matrix4x4::Ortho(-half, half, -half, half, 0.0f, depthRange) * view;
}

void GLShadowMap::BeginCasters() {
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.glViewport(0, 0, kSize, kSize);
    // glClear obeys both the scissor box and the depth mask, so both are set before it.
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    gl_.glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace rv
