#include "platform/render/PostProcess.h"

#include "platform/render/GLFunctions.h"
#include "platform/render/GLRenderer.h"

namespace rv {

// A ring strip from the circle where the vignette starts out past the view's corners: the
// middle of the picture, which the vignette leaves alone, is not drawn. Inner corners lie on the
// circle, so the straight edges between them stay inside it.
const char* const PostProcess::kVertex = R"(
uniform vec4 uVignette;  // intensity, radius, softness, unused
void main() {
    int corner = gl_VertexID / 2;
    bool outer = gl_VertexID - corner * 2 == 1;
    float angle = float(corner) * (6.2831853 / 32.0);
    // The fragment stage's distance is length(ndc) / sqrt(2); the ring starts at the radius.
    float inner = max(uVignette.y, 0.0) * 1.41421356;
    gl_Position = vec4(vec2(cos(angle), sin(angle)) * (outer ? 3.0 : inner), 0.0, 1.0);
}
)";

// Output is a factor the picture is multiplied by (destination colour times source colour).
const char* const PostProcess::kFragment = R"(
uniform vec4 uViewport;       // x, y, width, height in pixels
uniform vec4 uVignette;       // intensity, radius, softness, unused
uniform vec3 uVignetteColor;
out vec4 fragColor;
void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    // 0 at the centre, 1 at the corners, whatever the aspect.
    float d = length((uv - 0.5) * 2.0) * 0.70710678;
    float edge = smoothstep(uVignette.y, uVignette.y + uVignette.z, d) * uVignette.x;
    fragColor = vec4(mix(vec3(1.0), uVignetteColor, edge), 1.0);
}
)";

std::unique_ptr<PostProcess> PostProcess::Create(GLRenderer& renderer, GLFunctions& gl, std::string& error) {
    std::unique_ptr<PostProcess> p(new PostProcess(gl));
    p->program_ = renderer.CompileProgram(kVertex, kFragment, error);
    // Returning here destroys the half-built object; its destructor skips handles that are still
    // 0.
    if (!p->program_) return nullptr;
    p->viewport_ = gl.glGetUniformLocation(p->program_, "uViewport");
    p->params_ = gl.glGetUniformLocation(p->program_, "uVignette");
    p->color_ = gl.glGetUniformLocation(p->program_, "uVignetteColor");
    gl.glGenVertexArrays(1, &p->vao_);
    return p;
}

PostProcess::~PostProcess() {
    if (vao_) gl_.glDeleteVertexArrays(1, &vao_);
    if (program_) gl_.glDeleteProgram(program_);
}

int PostProcess::Apply(const RenderView& view) {
    const PostProcessSettings& s = view.post;
    if (!s.any()) return 0;
    gl_.glUseProgram(program_);
    gl_.glUniform4f(viewport_, static_cast<float>(view.viewport[0]), static_cast<float>(view.viewport[1]),
                    static_cast<float>(view.viewport[2]), static_cast<float>(view.viewport[3]));
    gl_.glUniform4f(params_, s.vignetteIntensity, s.vignetteRadius, s.vignetteSoftness, 0.0f);
    gl_.glUniform3f(color_, s.vignetteColor.r, s.vignetteColor.g, s.vignetteColor.b);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDepthMask(GL_FALSE);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_BLEND);
    gl_.glBlendFunc(GL_DST_COLOR, GL_ZERO);
    gl_.glBindVertexArray(vao_);
    // Inside the radius the factor is exactly 1; nothing to draw when the ring lies past the corners.
    if (s.vignetteRadius < 1.0f) gl_.glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kRingCorners + 1));
    gl_.glDisable(GL_BLEND);
    gl_.glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace rv
