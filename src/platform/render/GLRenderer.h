#pragma once
// The OpenGL 3.3 core backend (its shaders also compile as GLSL ES 3.00): instanced meshes with
// one sun, ambient light, fog and sky, CPU-built effect geometry, render targets and UI quads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GLFunctions.h"
#include "platform/render/GLShadowMap.h"
#include "platform/render/PostProcess.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCover.h"

namespace rv {

class Window;

class GLRenderer : public Renderer {
public:
    // Null (with the reason in `error`) when the context lacks an entry point or a shader fails.
    static std::unique_ptr<GLRenderer> Create(Window& window, std::string& error);
    ~GLRenderer() override;

    const char* backendName() const override { return "OpenGL"; }
    TextureId CreateTexture(int width, int height, const unsigned char* rgba) override;
    void UpdateTexture(TextureId id, int width, int height, const unsigned char* rgba) override;
    void DestroyTexture(TextureId id) override;
    void SubmitUI(const std::vector<UIQuad>& quads) override { ui_ = quads; }
    bool uiCoversScreen() const override { return UICoversScreen(ui_, screenWidth(), screenHeight()); }
    int screenWidth() const override;
    int screenHeight() const override;

    MeshId CreateMesh(const Mesh& mesh, std::string& error) override;
    bool UpdateMesh(MeshId id, const Mesh& mesh, std::string& error) override;
    void DestroyMesh(MeshId id) override;
    RenderTargetId CreateRenderTarget(int width, int height) override;
    TextureId RenderTargetTexture(RenderTargetId id) const override;
    void DestroyRenderTarget(RenderTargetId id) override;

    void SetQuality(const RenderQuality& quality) override;
    bool ShadowCasterBox(const RenderView& view, Matrix4x4& lightMatrix) override;
    void BeginFrame() override;
    void DrawView(const RenderView& view, const std::vector<DrawItem>& items,
                  const std::vector<DynamicBatch>& dynamics) override;
    void EndFrame() override;
    void Present() override;
    std::vector<unsigned char> ReadPixels(int& width, int& height) override;
    std::vector<unsigned char> ReadRenderTarget(RenderTargetId id, int& width, int& height) override;
    const RenderStats& stats() const override { return stats_; }
    RenderStats& mutableStats() override { return stats_; }

    // Compiles and links one program from the shared bodies; 0 with the log in `error`.
    // `defines` go between the version header and each body.
    unsigned CompileProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                            const std::string& defines = {});
    bool es() const { return es_; }

private:
    struct Texture {
        unsigned name = 0;
        int width = 0, height = 0;
        bool flipV = false;  // render-target colour: rows run bottom-up
    };
    struct GLMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Target {
        unsigned fbo = 0, depth = 0;
        TextureId color = 0;
        int width = 0, height = 0;
    };
    struct SurfaceUniforms {
        int viewProjection, uvTransform, flipV, ambient, sunDirection, sunColor, cameraPosition, fogColor, fogParams,
            shadowMatrix, shadowStrength;
    };
    // The surface program of one set of features (texture, light, shadow, fog mode), compiled
    // the first time a draw needs it.
    struct SurfaceProgram {
        unsigned program = 0;
        SurfaceUniforms u{};
        uint32_t viewSerial = 0;  // the view whose uniforms it holds
        bool failed = false;      // logged once; its draws are left out
    };
    static constexpr int kSurfaceVariants = 2 * 2 * 2 * 4;
    // What every surface program of a view is given.
    struct ViewUniforms {
        Matrix4x4 viewProjection, shadowMatrix;
        Vector3 ambient, sunDirection, sunColor, cameraPosition, fogColor, fogParams;
        int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 squared exponential
        bool shadowed = false;
        float shadowStrength = 0.0f;
    };

    explicit GLRenderer(Window& window) : window_(&window) {}
    bool Init(std::string& error);
    bool Upload(GLMesh& m, const Mesh& mesh, std::string& error);
    // Makes (or drops) the target screen views draw into below full render scale, and clears it.
    void PrepareSceneTarget();
    void DrawSky(const RenderView& view);
    SurfaceProgram& Surface(int variant);
    // Binds the program for a surface (compiling it the first time) with this view's uniforms,
    // then the material's state; false when that program is unavailable.
    bool SetSurfaceState(const Material& material, const Texture& texture, bool fogged);
    // Casters: depth only, no surface state (the depth program has none of the surface uniforms).
    void DrawMeshRuns(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, bool transparent,
                      bool casters = false);
    // Renders the sun's depth for a screen view (still casters only when they changed) and names
    // the depth picture to read; false when the view has no shadows.
    bool DrawShadowCasters(const RenderView& view, const std::vector<DrawItem>& items, const std::vector<uint32_t>& opaque,
                           Matrix4x4& lightMatrix, unsigned& shadowTexture);
    void DrawDynamics(const std::vector<DynamicBatch>& dynamics, const Matrix4x4& view);
    const Texture& TextureOrWhite(TextureId id) const;
    // Minification filter of picture textures under the current quality.
    unsigned MinFilter() const;
    std::vector<unsigned char> ReadFramebuffer(unsigned fbo, int width, int height);

    Window* window_;
    GLFunctions gl_;
    bool es_ = false;
    unsigned skyProgram_ = 0, uiProgram_ = 0, depthProgram_ = 0;
    int depthViewProjection_ = -1;
    std::unique_ptr<GLShadowMap> shadows_;
    std::array<SurfaceProgram, kSurfaceVariants> surfaces_{};
    ViewUniforms viewUniforms_;
    uint32_t viewSerial_ = 0;
    unsigned boundProgram_ = 0;  // the surface program in use, 0 after any other
    int skyInvViewProj_ = -1, skyMode_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyBottom_ = -1,
        skyTexture_ = -1;
    int uiScreen_ = -1, uiTexture_ = -1, uiFlip_ = -1;
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0, casterVbo_ = 0;
    unsigned dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;

    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_map<MeshId, GLMesh> meshes_;
    std::unordered_map<RenderTargetId, Target> targets_;
    TextureId nextTexture_ = 1;
    MeshId nextMesh_ = 1;
    RenderTargetId nextTarget_ = 1;
    std::vector<UIQuad> ui_;
    std::vector<float> scratch_;
    // Lists filled every view, kept for their room.
    std::vector<uint32_t> opaque_, transparent_, part_, stillCasters_, movingCasters_, dynamicOrder_;
    std::vector<GLShadowMap::StillCaster> stillKeys_;
    std::vector<float> floatScratch_;
    float viewTime_ = 0.0f;
    RenderStats stats_;
    RenderQuality quality_;
    RenderTargetId sceneTarget_ = 0;  // screen views below full render scale; 0 at full scale
    std::unique_ptr<PostProcess> post_;  // screen effects over each view
};

}  // namespace rv
