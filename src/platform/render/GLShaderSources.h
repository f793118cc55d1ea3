#pragma once
// GLSL sources of the GL backend. Bodies are written in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; GLShaderSources::Header gives the version line (and precision) per context.
#include <string>

namespace rv {

class GLShaderSources {
public:
    // GLSL wants the version line before everything but blanks and comments, so this text must
    // come first. It ends with a line break to keep the body off the directive line.
    static const char* Header(bool es) {
        // GLSL ES gives fragment shaders no default precision for float or for sampler2DShadow, so
        // without these lines the surface body would not compile there.
        return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                  : "#version 330 core\n";
    }

    // Meshes (instanced: the model matrix, colour and emission come per instance) and the
    // CPU-built effect geometry, which feeds the instance inputs as constants. Both stages are
    // compiled once per set of surface features (SurfaceDefines): a software rasteriser runs
    // both sides of a branch on a uniform, so a step a surface does not need must not be in its
    // program at all.
    static constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aInstanceEmission;
uniform mat4 uViewProjection;
out vec4 vColor;
flat out vec3 vEmission;  // per instance: nothing to interpolate
#if TEXTURED
uniform vec4 uUVTransform;
out vec2 vUV;
#endif
#if LIT
out vec3 vNormal;
#endif
#if SHADOWS
// The sun's view is orthographic, so its 0..1 lookup position interpolates exactly per vertex.
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
#if FOG
uniform vec3 uCameraPosition;
out vec3 vFromCamera;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#if LIT
    // Inverse-transpose of a rotation times a scale, without a matrix inverse per vertex.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    vNormal = c0 * (aNormal.x / max(dot(c0, c0), 1e-8)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-8)) +
              c2 * (aNormal.z / max(dot(c2, c2), 1e-8));
#endif
#if TEXTURED
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
#endif
#if SHADOWS
    vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
#endif
#if FOG
    vFromCamera = world.xyz - uCameraPosition;
#endif
    vColor = aColor * aInstanceColor;
    vEmission = aInstanceEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

    static constexpr const char* kSurfaceFragment = R"(
in vec4 vColor;
flat in vec3 vEmission;
out vec4 fragColor;
#if TEXTURED
uniform sampler2D uTexture;
uniform int uFlipV;
in vec2 vUV;
#endif
#if LIT
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in vec3 vNormal;
#endif
#if SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in vec3 vShadow;
// 1 in light, down to 1 - strength in shadow.
float sunVisibility(float facing) {
    vec3 c = vShadow;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float bias = 0.0002 + 0.0006 * (1.0 - facing);
    // One tap: linear filtering of a compare texture already blends the four nearest results.
    float lit = texture(uShadowMap, vec3(c.xy, c.z - bias));
    return mix(1.0, lit, uShadowStrength);
}
#endif
#if FOG
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
in vec3 vFromCamera;
float fogFactor(float distance) {
#if FOG == 1
    return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG == 2
    return clamp(exp(-uFogParams.z * distance), 0.0, 1.0);
#else
    float d = uFogParams.z * distance;
    return clamp(exp(-d * d), 0.0, 1.0);
#endif
}
#endif
void main() {
    vec4 base = vColor;
#if TEXTURED
    // Textures arrive top row first; mesh UVs have v = 0 at the bottom of the picture.
    vec2 uv = vec2(vUV.x, uFlipV == 1 ? vUV.y : 1.0 - vUV.y);
    base *= texture(uTexture, uv);
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, -uSunDirection);
    float diffuse = max(facing, 0.0);
#if SHADOWS
    if (diffuse > 0.0) diffuse *= sunVisibility(facing);
#endif
    // A touch of sky-versus-ground ambient keeps unlit sides readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    rgb = base.rgb * (ambient + uSunColor * diffuse);
#endif
    rgb += vEmission;
#if FOG
    rgb = mix(uFogColor, rgb, fogFactor(length(vFromCamera)));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

    // The feature lines a surface program is compiled with: textured, lit, shadowed (only
    // meaningful when lit) and the fog mode (0 off, 1 linear, 2 exponential, 3 squared exponential).
    static std::string SurfaceDefines(bool textured, bool lit, bool shadows, int fog) {
        return "#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define LIT " + std::to_string(lit ? 1 : 0) +
               "\n#define SHADOWS " + std::to_string(shadows ? 1 : 0) + "\n#define FOG " + std::to_string(fog) + "\n";
    }

    // The sun's shadow pass writes depth only.
    static constexpr const char* kDepthFragment = R"(
void main() {
}
)";

    // A full-screen triangle that paints the sky from the view direction of each pixel. The
    // triangle lies at w = 1, so the far and near points of each corner interpolate linearly and
    // the pixels only divide and normalise (no matrix work per pixel).
    static constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
out vec4 vNear;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

    static constexpr const char* kSkyFragment = R"(
uniform int uSkyMode;  // 0 gradient, 1 texture
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform sampler2D uSkyTexture;
in vec4 vFar;
in vec4 vNear;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    vec3 rgb;
    if (uSkyMode == 1) {
        float u = atan(dir.z, dir.x) / 6.2831853 + 0.5;
        float v = acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927;
        rgb = texture(uSkyTexture, vec2(u, v)).rgb;
    } else if (dir.y >= 0.0) {
        rgb = mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.6));
    } else {
        rgb = mix(uSkyHorizon, uSkyBottom, pow(-dir.y, 0.4));
    }
    fragColor = vec4(rgb, 1.0);
}
)";

    // UI quads in window pixels, origin top left.
    static constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

    static constexpr const char* kUIFragment = R"(
uniform sampler2D uTexture;
uniform int uFlipV;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 uv = vec2(vUV.x, uFlipV == 1 ? 1.0 - vUV.y : vUV.y);
    fragColor = texture(uTexture, uv) * vColor;
}
)";
};

}  // namespace rv
