/*
 * Draws frames with OpenGL: world views first, then UI quads on top. Create must succeed before
 * anything else, since Init loads the entry points and builds the programs and buffers the other
 * methods use. BeginFrame clears the window and prepares a smaller scene target when the render
 * scale is below 1; DrawView sorts a view's items and draws shadow casters, opaque surfaces, sky,
 * transparent surfaces and effects; EndFrame stretches the scene target to the window and adds the
 * UI; Present shows the result. Textures, meshes and targets are reached through integer ids, and
 * creating one returns 0 on failure.
 */
#include "platform/render/GLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/render/Frustum.h"
#include "platform/render/GLShaderSources.h"
#include "platform/render/ShaderDump.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcess.h"
#include "platform/render/Window.h"

namespace rv {

namespace {

// Upload writes this many floats per vertex and derives its stride from it, so its value list and
// attribute offsets have to change together with this number.
constexpr int kVertexFloats = 12;    // position 3, normal 3, uv 2, colour 4
// 96 bytes per instance. DrawMeshRuns puts the model in floats 0 to 15, the colour at 16 and the
// emission at 20, and points attributes 4 to 9 at them.
constexpr int kInstanceFloats = 24;  // model 16, colour 4, emission 4
constexpr int kDynamicFloats = 9;    // position 3, uv 2, colour 4
constexpr int kUIFloats = 8;         // position 2, uv 2, colour 4

// SDL's function is declared with SDL's own calling convention; this wrapper has exactly the
// pointer type that Load takes.
void* ProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// GL takes offsets into the bound buffer as pointers.
const void* ByteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT(performance-no-int-to-ptr)

// Batches need the same mesh and the same surface state; colour and emission travel per instance.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return false;
    // Neither material may be null. DrawView drops items without one before it sorts or draws.
    const Material& x = *a.material;
    const Material& y = *b.material;
    // Each field compared here changes the program, a uniform or fixed state in SetSurfaceState.
    // That runs once per run with the first item's material, so a field left out would make the
    // rest of the run draw with the wrong value.
    return x.texture == y.texture && x.blend == y.blend && x.lit == y.lit && x.fog == y.fog &&
           x.doubleSided == y.doubleSided && x.textureOffset == y.textureOffset && x.textureScale == y.textureScale &&
           x.textureScroll == y.textureScroll;
}

// Sort order for opaque items, meant to put those that SameBatch accepts next to each other. A key
// is looked at only when all earlier ones tie, which gives the strict ordering std::sort requires
// as long as no float is NaN.
bool BatchLess(const DrawItem& a, const DrawItem& b) {
    const Material& x = *a.material;
    const Material& y = *b.material;
    if (x.texture != y.texture) return x.texture < y.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (x.lit != y.lit) return x.lit < y.lit;
    if (x.fog != y.fog) return x.fog < y.fog;
    if (x.doubleSided != y.doubleSided) return x.doubleSided < y.doubleSided;
    // Vectors are ordered by x and then y: offsets (0, 0.25) and (0, 0.5) tie on x, so y decides.
    if (x.textureOffset.x != y.textureOffset.x) return x.textureOffset.x < y.textureOffset.x;
    if (x.textureOffset.y != y.textureOffset.y) return x.textureOffset.y < y.textureOffset.y;
    if (x.textureScale.x != y.textureScale.x) return x.textureScale.x < y.textureScale.x;
    if (x.textureScale.y != y.textureScale.y) return x.textureScale.y < y.textureScale.y;
    if (x.textureScroll.x != y.textureScroll.x) return x.textureScroll.x < y.textureScroll.x;
    if (x.textureScroll.y != y.textureScroll.y) return x.textureScroll.y < y.textureScroll.y;
    // Near to far inside a batch, so hidden fragments fail the depth test before shading.
    return a.viewDepth < b.viewDepth;
}

}  // namespace

// Returns either a renderer whose Init ran to its end, or null with the reason in error.
std::unique_ptr<GLRenderer> GLRenderer::Create(Window& window, std::string& error) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(window));
    if (!r->Init(error)) return nullptr;
    return r;
}

// The order matters: the entry points come before everything that calls through gl_, the GLES
// check before the first shader is compiled, and the programs before their uniform locations are
// asked for.
bool GLRenderer::Init(std::string& error) {
    if (!gl_.Load(&ProcAddress, error)) return false;
    const char* version = reinterpret_cast<const char*>(gl_.glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(gl_.glGetString(GL_RENDERER));
    // GLES contexts report a version that starts with "OpenGL ES", nine characters. CompileProgram
    // passes es_ on to pick the shader header, so it has to be known by now.
    es_ = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    skyProgram_ = CompileProgram(GLShaderSources::kSkyVertex, GLShaderSources::kSkyFragment, error);
    if (!skyProgram_) return false;
    uiProgram_ = CompileProgram(GLShaderSources::kUIVertex, GLShaderSources::kUIFragment, error);
    if (!uiProgram_) return false;
    // Shadow casters go through the same vertex shader as surfaces, built without texture, light,
    // shadows or fog, so they can use the same mesh and instance attributes.
    depthProgram_ = CompileProgram(GLShaderSources::kSurfaceVertex, GLShaderSources::kDepthFragment, error,
                                   GLShaderSources::SurfaceDefines(false, false, false, 0));
    if (!depthProgram_) return false;
    // Surface programs are compiled as draws first need them (most sets never occur, and a
    // start that draws no world compiles none); a shader check wants every one of them.
    if (!ShaderDump::Folder().empty())
        for (int variant = 0; variant < kSurfaceVariants; ++variant)
            if (Surface(variant).failed) {
                error = Str("surface program ", variant, " does not build");
                return false;
            }
    shadows_ = std::make_unique<GLShadowMap>(gl_);
    // A quality size of 0 means no shadows, but a map of the default size is made all the same:
    // DrawView binds a shadow texture even when nothing casts.
    if (!shadows_->Init(quality_.shadowMapSize > 0 ? quality_.shadowMapSize : GLShadowMap::kDefaultSize, error))
        return false;
    post_ = PostProcess::Create(*this, gl_, error);
    if (!post_) return false;

    // Locations stay fixed once a program is linked, so one lookup per program is enough.
    auto loc = [&](unsigned p, const char* n) { return gl_.glGetUniformLocation(p, n); };
    depthViewProjection_ = loc(depthProgram_, "uViewProjection");
    skyInvViewProj_ = loc(skyProgram_, "uInverseViewProjection");
    skyMode_ = loc(skyProgram_, "uSkyMode");
    skyTop_ = loc(skyProgram_, "uSkyTop");
    skyHorizon_ = loc(skyProgram_, "uSkyHorizon");
    skyBottom_ = loc(skyProgram_, "uSkyBottom");
    skyTexture_ = loc(skyProgram_, "uSkyTexture");
    uiScreen_ = loc(uiProgram_, "uScreenSize");
    uiTexture_ = loc(uiProgram_, "uTexture");
    uiFlip_ = loc(uiProgram_, "uFlipV");

    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read. DrawSky binds this one.
    gl_.glGenVertexArrays(1, &emptyVao_);
    gl_.glGenBuffers(1, &instanceVbo_);
    gl_.glGenBuffers(1, &casterVbo_);

    gl_.glGenVertexArrays(1, &dynamicVao_);
    gl_.glGenBuffers(1, &dynamicVbo_);
    gl_.glGenBuffers(1, &dynamicIbo_);
    gl_.glBindVertexArray(dynamicVao_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // The vertex array records the index buffer binding, so DrawDynamics reaches dynamicIbo_ just
    // by binding dynamicVao_.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    // 36 bytes per vertex: position at byte 0, uv at 12, colour at 20.
    const int ds = kDynamicFloats * sizeof(float);
    gl_.glEnableVertexAttribArray(0);
    gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ds, ByteOffset(0));
    // Attribute numbers follow the mesh layout. Number 1, the normal, and the instance inputs 4 to
    // 9 stay disabled here, and DrawDynamics supplies constant values for them.
    gl_.glEnableVertexAttribArray(2);
    gl_.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ds, ByteOffset(3 * sizeof(float)));
    gl_.glEnableVertexAttribArray(3);
    gl_.glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, ds, ByteOffset(5 * sizeof(float)));

    gl_.glGenVertexArrays(1, &uiVao_);
    gl_.glGenBuffers(1, &uiVbo_);
    gl_.glBindVertexArray(uiVao_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // 32 bytes per vertex: position at byte 0, uv at 8, colour at 16. The UI program numbers its
    // inputs differently from the surface programs, with uv at 1 and colour at 2.
    const int us = kUIFloats * sizeof(float);
    gl_.glEnableVertexAttribArray(0);
    gl_.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, ByteOffset(0));
    gl_.glEnableVertexAttribArray(1);
    gl_.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, ByteOffset(2 * sizeof(float)));
    gl_.glEnableVertexAttribArray(2);
    gl_.glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, ByteOffset(4 * sizeof(float)));
    gl_.glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    TextureId w = CreateTexture(1, 1, white);
    // Moves the white texel from its ordinary id to key 0, where TextureOrWhite looks for its
    // fallback. Erasing the old key only drops the map entry; the GL texture lives on under key 0.
    textures_[0] = textures_[w];
    textures_.erase(w);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL keeps an error flag set until glGetError reads it, so one check here can report a failure
    // from the setup calls before it.
    GLenum err = gl_.glGetError();
    if (err != GL_NO_ERROR) {
        error = Str("OpenGL error 0x", std::hex, err, " while setting up the renderer");
        return false;
    }
    Log::Info("GLRenderer", Str(version ? version : "?", " on ", device ? device : "?"));
    return true;
}

// Deletes GL objects, so the context they were made in must still be current when this runs.
GLRenderer::~GLRenderer() {
    // Goes first because it was created with this renderer and its function table.
    post_.reset();
    // Only the framebuffer and the depth buffer are freed here. A target's colour texture is an
    // entry in textures_ and goes with that loop; deleting it here too would free it twice.
    for (auto& [id, t] : targets_) {
        gl_.glDeleteFramebuffers(1, &t.fbo);
        gl_.glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [id, m] : meshes_) {
        gl_.glDeleteVertexArrays(1, &m.vao);
        gl_.glDeleteBuffers(1, &m.vbo);
        gl_.glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) gl_.glDeleteTextures(1, &t.name);
    unsigned buffers[] = {instanceVbo_, casterVbo_, dynamicVbo_, dynamicIbo_, uiVbo_};
    gl_.glDeleteBuffers(5, buffers);
    unsigned arrays[] = {emptyVao_, dynamicVao_, uiVao_};
    gl_.glDeleteVertexArrays(3, arrays);
    // Variants that were not needed or did not build have program 0 and are passed over.
    for (SurfaceProgram& p : surfaces_)
        if (p.program) gl_.glDeleteProgram(p.program);
    gl_.glDeleteProgram(skyProgram_);
    gl_.glDeleteProgram(uiProgram_);
    gl_.glDeleteProgram(depthProgram_);
    // Released by hand while gl_, which it was constructed with, is certainly still alive.
    shadows_.reset();
}

// Compiles both stages and links them. Returns the program, or 0 with the driver's log in error;
// each failure path deletes the shaders and program made so far, so nothing is left behind.
unsigned GLRenderer::CompileProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                                    const std::string& defines) {
    auto compile = [&](GLenum kind, const char* body) -> unsigned {
        // The same defines go in front of both bodies, so the two stages agree on the variant
        // being built.
        const std::string text = defines + body;
        // Dumped before compiling, so the text of a shader that fails is passed on too. The header
        // is not part of what is dumped.
        ShaderDump::Write(kind == GL_VERTEX_SHADER ? "vert" : "frag", text.c_str());
        unsigned s = gl_.glCreateShader(kind);
        const char* parts[] = {GLShaderSources::Header(es_), text.c_str()};
        // A null length array tells GL that both strings end at their terminators.
        gl_.glShaderSource(s, 2, parts, nullptr);
        gl_.glCompileShader(s);
        int ok = 0;
        gl_.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl_.glGetShaderInfoLog(s, sizeof(log), nullptr, log);
            error = Str(kind == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader does not compile: ", log);
            gl_.glDeleteShader(s);
            return 0;
        }
        return s;
    };
    unsigned vs = compile(GL_VERTEX_SHADER, vertexBody);
    if (!vs) return 0;
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
    // The vertex shader has already compiled at this point and belongs to no program yet, so it
    // has to be deleted here.
    if (!fs) {
        gl_.glDeleteShader(vs);
        return 0;
    }
    unsigned p = gl_.glCreateProgram();
    gl_.glAttachShader(p, vs);
    gl_.glAttachShader(p, fs);
    // No attribute numbers are bound before linking, so the shader sources themselves must use the
    // numbers that the vertex array setup in Init and Upload relies on.
    gl_.glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program. From here
    // on glDeleteProgram alone cleans up all three.
    gl_.glDeleteShader(vs);
    gl_.glDeleteShader(fs);
    int ok = 0;
    gl_.glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        error = Str("shader program does not link: ", log);
        gl_.glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The window's own size, not that of the smaller scene target, whatever the render scale.
int GLRenderer::screenWidth() const { return window_->width(); }
int GLRenderer::screenHeight() const { return window_->height(); }

// --- textures --------------------------------------------------------------------------------

TextureId GLRenderer::CreateTexture(int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0) return 0;
    Texture t;
    gl_.glGenTextures(1, &t.name);
    if (!t.name) return 0;
    // Ids come from a counter and are not handed out again after a texture is destroyed, so a
    // stale id falls back to the white texel instead of showing some other texture. Render targets
    // draw their colour ids from the same counter.
    TextureId id = nextTexture_++;
    // Must be in the map before UpdateTexture runs, because that finds the texture by its id.
    textures_[id] = t;
    UpdateTexture(id, width, height, rgba);
    return id;
}

// Replaces size and pixels under the same id and GL name, so materials that hold the id need no
// change. Id 0, unknown ids and empty sizes are ignored, which keeps the white texel as it is.
void GLRenderer::UpdateTexture(TextureId id, int width, int height, const unsigned char* rgba) {
    auto it = textures_.find(id);
    if (id == 0 || it == textures_.end() || width <= 0 || height <= 0) return;
    Texture& t = it->second;
    t.width = width;
    t.height = height;
    gl_.glBindTexture(GL_TEXTURE_2D, t.name);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // MinFilter returns a mipmapped mode in either case. Without a full set of levels matching the
    // new size, GL would treat the texture as incomplete and not sample it properly.
    gl_.glGenerateMipmap(GL_TEXTURE_2D);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<int>(MinFilter()));
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Refuses the colour texture of a live render target, whose framebuffer would lose its attachment.
// DestroyRenderTarget takes the target out of targets_ before calling this, so its own call gets
// through.
void GLRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (id == 0 || it == textures_.end()) return;
    for (auto& [tid, target] : targets_)
        if (target.color == id) {
            Log::Warning("GLRenderer", Str("texture ", id, " belongs to a render texture; release that instead"));
            return;
        }
    gl_.glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

// Gives the draw code something to bind for whatever id it is asked for: an unknown or destroyed
// id yields entry 0, which Init set up.
const GLRenderer::Texture& GLRenderer::TextureOrWhite(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? textures_.at(0) : it->second;
}

// --- meshes ----------------------------------------------------------------------------------

bool GLRenderer::Upload(GLMesh& m, const Mesh& mesh, std::string& error) {
    // Comes before the first GL call, so a mesh that is rejected leaves the old buffers and index
    // count untouched and UpdateMesh keeps the previous shape. The loop below reads normals, uvs
    // and colors at each position's index, so a list that is not empty has to be as long as
    // positions.
    if (!mesh.Validate(error)) return false;
    size_t n = mesh.positions.size();
    // scratch_ is shared with DrawMeshRuns and holds nothing of value between calls. Vertex i
    // starts at float i * 12, so vertex 2 starts at 24.
    scratch_.assign(n * kVertexFloats, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kVertexFloats];
        const Vector3& p = mesh.positions[i];
        // Missing streams are filled with an up normal, a zero uv and white, so that all meshes
        // share one vertex layout and the programs need no variants for it.
        Vector3 nor = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        Vector2 uv = mesh.uvs.empty() ? Vector2::zero() : mesh.uvs[i];
        Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        const float values[kVertexFloats] = {p.x, p.y, p.z, nor.x, nor.y, nor.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kVertexFloats, v);
    }
    gl_.glBindVertexArray(m.vao);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                     GL_STATIC_DRAW);
    // Bound while the mesh's vertex array is bound, which records it. DrawMeshRuns later binds
    // only the vertex array and gets these indices.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
    // 48 bytes per vertex: normal at byte 12, uv at 24, colour at 32.
    const int vs = kVertexFloats * sizeof(float);
    gl_.glEnableVertexAttribArray(0);
    gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, ByteOffset(0));
    gl_.glEnableVertexAttribArray(1);
    gl_.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, ByteOffset(3 * sizeof(float)));
    gl_.glEnableVertexAttribArray(2);
    gl_.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, ByteOffset(6 * sizeof(float)));
    gl_.glEnableVertexAttribArray(3);
    gl_.glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, vs, ByteOffset(8 * sizeof(float)));
    // The instance inputs read the shared instance buffer; the offset is set per batch.
    for (int k = 4; k <= 9; ++k) {
        gl_.glEnableVertexAttribArray(k);
        // Divisor 1 makes these inputs advance once per instance instead of once per vertex: 4 to
        // 7 are the model's columns, 8 the colour, 9 the emission.
        gl_.glVertexAttribDivisor(k, 1);
    }
    // With no vertex array bound, a later index buffer binding cannot change this mesh's.
    gl_.glBindVertexArray(0);
    m.indexCount = static_cast<int>(mesh.triangles.size());
    return true;
}

// Upload writes into existing GL objects, so they are made first and deleted again if it refuses
// the mesh. An id is taken only on success.
MeshId GLRenderer::CreateMesh(const Mesh& mesh, std::string& error) {
    GLMesh m;
    gl_.glGenVertexArrays(1, &m.vao);
    gl_.glGenBuffers(1, &m.vbo);
    gl_.glGenBuffers(1, &m.ibo);
    if (!Upload(m, mesh, error)) {
        gl_.glDeleteVertexArrays(1, &m.vao);
        gl_.glDeleteBuffers(1, &m.vbo);
        gl_.glDeleteBuffers(1, &m.ibo);
        return 0;
    }
    MeshId id = nextMesh_++;
    meshes_[id] = m;
    return id;
}

bool GLRenderer::UpdateMesh(MeshId id, const Mesh& mesh, std::string& error) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        error = Str("mesh ", id, " does not exist");
        return false;
    }
    return Upload(it->second, mesh, error);
}

// Items may still name the id afterwards: DrawMeshRuns finds no mesh for it and skips the run.
void GLRenderer::DestroyMesh(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    gl_.glDeleteVertexArrays(1, &it->second.vao);
    gl_.glDeleteBuffers(1, &it->second.vbo);
    gl_.glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
}

// --- render targets --------------------------------------------------------------------------

RenderTargetId GLRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    Target t;
    t.width = width;
    t.height = height;
    Texture tex;
    tex.width = width;
    tex.height = height;
    // GL stores rendered rows bottom-up, while uploaded images run top-down. The flag makes the
    // surface and UI programs turn v over, and it also tells SetQuality that this texture has no
    // mip levels.
    tex.flipV = true;
    gl_.glGenTextures(1, &tex.name);
    gl_.glBindTexture(GL_TEXTURE_2D, tex.name);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists. GL's default minification filter reads mip levels, so leaving it in
    // place would make the texture incomplete.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The colour picture gets an ordinary texture id, so materials and UI quads can show it like
    // any other texture.
    t.color = nextTexture_++;
    textures_[t.color] = tex;
    gl_.glGenRenderbuffers(1, &t.depth);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl_.glGenFramebuffers(1, &t.fbo);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.name, 0);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    GLenum status = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    RenderTargetId id = nextTarget_++;
    // Registered before the status is acted on, so that DestroyRenderTarget can find and free all
    // the parts if the framebuffer is incomplete.
    targets_[id] = t;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GLRenderer", Str("render target ", width, "x", height, " is incomplete (status 0x", std::hex, status, ")"));
        DestroyRenderTarget(id);
        return 0;
    }
    return id;
}

// Returns 0 for an unknown target, and a material or quad using that draws with the white texel.
TextureId GLRenderer::RenderTargetTexture(RenderTargetId id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second.color;
}

void GLRenderer::DestroyRenderTarget(RenderTargetId id) {
    auto it = targets_.find(id);
    if (it == targets_.end()) return;
    // Copied and then erased before DestroyTexture is called, which refuses textures that a listed
    // target still owns.
    Target t = it->second;
    targets_.erase(it);
    gl_.glDeleteFramebuffers(1, &t.fbo);
    gl_.glDeleteRenderbuffers(1, &t.depth);
    DestroyTexture(t.color);
}

// --- frame -----------------------------------------------------------------------------------

void GLRenderer::BeginFrame() {
    // The counters add up over all the views of a frame and the UI, so they are reset only here.
    stats_ = RenderStats{};
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.glViewport(0, 0, window_->width(), window_->height());
    // glClear obeys the scissor box and the depth mask, so both are opened up first. A leftover
    // from earlier drawing would otherwise clear only part of the window or leave old depths in
    // place.
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    gl_.glClearColor(0, 0, 0, 1);
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PrepareSceneTarget();
}

// Keeps sceneTarget_ in step with the window size and the render scale. A 1280 x 720 window at
// scale 0.5 gets a 640 x 360 target; after a resize or a scale change the old target no longer
// fits and is replaced. At scale 1 there is none, sceneTarget_ is 0 and views draw straight into
// the window.
void GLRenderer::PrepareSceneTarget() {
    const float k = quality_.clampedRenderScale();
    // At least 1, because CreateRenderTarget refuses a size of 0, which a tiny or empty window
    // would give.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(window_->width()) * k)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(window_->height()) * k)));
    const bool wanted = k < 1.0f;
    auto it = targets_.find(sceneTarget_);
    const bool fits = it != targets_.end() && it->second.width == w && it->second.height == h;
    if (sceneTarget_ && (!wanted || !fits)) {
        DestroyRenderTarget(sceneTarget_);
        sceneTarget_ = 0;
    }
    if (!wanted) return;
    if (!sceneTarget_) sceneTarget_ = CreateRenderTarget(w, h);  // 0 (logged): full scale this frame
    if (!sceneTarget_) return;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, targets_[sceneTarget_].fbo);
    gl_.glViewport(0, 0, w, h);
    // Uses the black clear colour BeginFrame has just set. Views may clear only depth or nothing
    // at all, and would then show the previous frame's picture.
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Expects the view's framebuffer, viewport and opaque depths to be in place. It binds its own
// program without updating boundProgram_, so the caller has to reset that afterwards.
void GLRenderer::DrawSky(const RenderView& view) {
    const SceneLighting& l = view.lighting;
    Matrix4x4 inv = (view.projection * view.view).inverse();
    gl_.glUseProgram(skyProgram_);
    gl_.glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, inv.m);
    // A texture sky whose id is 0 or unknown falls back to mode 0 and the three sky colours. The
    // white texel is bound in that case, so the sampler still has a complete texture.
    bool textured = l.sky == SkyMode::Texture && textures_.count(l.skyTexture) && l.skyTexture != 0;
    gl_.glUniform1i(skyMode_, textured ? 1 : 0);
    gl_.glUniform3f(skyTop_, l.skyTop.r, l.skyTop.g, l.skyTop.b);
    gl_.glUniform3f(skyHorizon_, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    gl_.glUniform3f(skyBottom_, l.skyBottom.r, l.skyBottom.g, l.skyBottom.b);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindTexture(GL_TEXTURE_2D, TextureOrWhite(textured ? l.skyTexture : 0).name);
    gl_.glUniform1i(skyTexture_, 0);
    // At the far plane with a less-or-equal test: only pixels the scene left empty.
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glDepthMask(GL_FALSE);
    gl_.glDisable(GL_BLEND);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glBindVertexArray(emptyVao_);
    // Three vertices with no attributes: the vertex shader has to produce the corners by itself.
    gl_.glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Finds the program for a variant number and compiles it on first use. Bit 0 stands for texture,
// bit 1 for light, bit 2 for shadows, and the bits above hold the fog mode: variant 15 is
// textured, lit and shadowed with fog mode 1. A failed build is remembered, so it is logged once
// and not tried again on each draw; callers must check failed.
GLRenderer::SurfaceProgram& GLRenderer::Surface(int variant) {
    SurfaceProgram& p = surfaces_[static_cast<size_t>(variant)];
    if (p.program || p.failed) return p;
    const bool textured = variant & 1, lit = variant & 2, shadows = variant & 4;
    const int fog = variant >> 3;
    std::string error;
    p.program = CompileProgram(GLShaderSources::kSurfaceVertex, GLShaderSources::kSurfaceFragment, error,
                               GLShaderSources::SurfaceDefines(textured, lit, shadows, fog));
    if (!p.program) {
        p.failed = true;
        Log::Error("GLRenderer", Str("surfaces with texture ", textured, ", light ", lit, ", shadows ", shadows, ", fog mode ",
                                     fog, " are not drawn: ", error));
        return p;
    }
    // Uniforms that a variant does not use get location -1, and glUniform calls ignore that
    // location. This lets SetSurfaceState set the same uniforms for all variants.
    auto loc = [&](const char* n) { return gl_.glGetUniformLocation(p.program, n); };
    // The list is positional: its order has to match the order in which the fields are declared.
    p.u = {loc("uViewProjection"), loc("uUVTransform"), loc("uFlipV"),     loc("uAmbient"),
           loc("uSunDirection"),   loc("uSunColor"),    loc("uCameraPosition"), loc("uFogColor"),
           loc("uFogParams"),      loc("uShadowMatrix"), loc("uShadowStrength")};
    // glUniform acts on the program in use, so this one is bound for a moment and the cached one
    // put back, keeping boundProgram_ true. The sampler units do not change later: 0 for the
    // surface texture, 1 for the shadow map that DrawView binds there.
    gl_.glUseProgram(p.program);
    gl_.glUniform1i(loc("uTexture"), 0);
    gl_.glUniform1i(loc("uShadowMap"), 1);
    gl_.glUseProgram(boundProgram_);
    return p;
}

// Sets the program, uniforms, texture, culling and blending for one material. Needs viewUniforms_
// filled for the current view and texture unit 0 active. Returns false if the variant did not
// build, and the caller must then skip its draw.
bool GLRenderer::SetSurfaceState(const Material& material, const Texture& texture, bool fogged) {
    const ViewUniforms& v = viewUniforms_;
    // Most of the city is plain colour: a lookup of the white texel would only cost filtering.
    const bool textured = texture.name != textures_.at(0).name;
    // Lit, untextured, shadowed and with linear fog gives 2 + 4 + (1 << 3) = 14; the shift binds
    // tighter than the bitwise or. The shadow bit is set only together with light, so unlit
    // surfaces use the same program whether or not the view has shadows.
    const int variant = (textured ? 1 : 0) | (material.lit ? 2 : 0) | (material.lit && v.shadowed ? 4 : 0) |
                        (fogged ? v.fogMode : 0) << 3;
    SurfaceProgram& p = Surface(variant);
    if (p.failed) return false;
    if (boundProgram_ != p.program) {
        gl_.glUseProgram(p.program);
        boundProgram_ = p.program;
    }
    // Uniform values stay in the program object, so they are sent once per program and view. A
    // differing serial means the program still holds another view's values.
    if (p.viewSerial != viewSerial_) {
        p.viewSerial = viewSerial_;
        gl_.glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, v.viewProjection.m);
        gl_.glUniform3f(p.u.ambient, v.ambient.x, v.ambient.y, v.ambient.z);
        gl_.glUniform3f(p.u.sunDirection, v.sunDirection.x, v.sunDirection.y, v.sunDirection.z);
        gl_.glUniform3f(p.u.sunColor, v.sunColor.x, v.sunColor.y, v.sunColor.z);
        gl_.glUniform3f(p.u.cameraPosition, v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
        gl_.glUniform3f(p.u.fogColor, v.fogColor.x, v.fogColor.y, v.fogColor.z);
        gl_.glUniform3f(p.u.fogParams, v.fogParams.x, v.fogParams.y, v.fogParams.z);
        gl_.glUniformMatrix4fv(p.u.shadowMatrix, 1, GL_FALSE, v.shadowMatrix.m);
        gl_.glUniform1f(p.u.shadowStrength, v.shadowStrength);
    }
    if (textured) {
        // Scrolling wraps at whole textures so long runs keep their float precision.
        float ox = material.textureOffset.x + material.textureScroll.x * viewTime_;
        float oy = material.textureOffset.y + material.textureScroll.y * viewTime_;
        // Only the fraction is sent. Offset 0.25 with scroll 0.5 at time 10 makes 5.25 and is sent
        // as 0.25, which looks the same on a repeating texture. floor rounds down, so -0.25
        // becomes 0.75 and the result stays within 0 to 1.
        gl_.glUniform4f(p.u.uvTransform, material.textureScale.x, material.textureScale.y, ox - std::floor(ox),
                        oy - std::floor(oy));
        gl_.glUniform1i(p.u.flipV, texture.flipV ? 1 : 0);
    }
    gl_.glBindTexture(GL_TEXTURE_2D, texture.name);
    if (material.doubleSided) gl_.glDisable(GL_CULL_FACE);
    else gl_.glEnable(GL_CULL_FACE);
    // Depth writes are not set here; they belong to the pass, and DrawMeshRuns and DrawDynamics
    // choose them.
    switch (material.blend) {
        case BlendMode::Opaque:
            gl_.glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            gl_.glEnable(GL_BLEND);
            gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Adds the source, scaled by its alpha, and keeps all of what is already there, so it can
        // only brighten.
        case BlendMode::Additive:
            gl_.glEnable(GL_BLEND);
            gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    return true;
}

// Draws the items listed in order with one instanced call per run of neighbours that SameBatch
// accepts. Meshes A A B A with equal materials make three draws of 2, 1 and 1 instances, so the
// caller's sorting decides how many draws there are. With casters set, the caller must already
// have bound the depth program and its state.
void GLRenderer::DrawMeshRuns(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, bool transparent,
                              bool casters) {
    if (order.empty()) return;
    // Every instance of the pass goes into one buffer; each run then draws a slice of it.
    scratch_.resize(order.size() * kInstanceFloats);
    // Instances are stored in the sequence of order, not of items, so a run from start to end is
    // one unbroken slice of the buffer.
    for (size_t k = 0; k < order.size(); ++k) {
        const DrawItem& it = items[order[k]];
        float* d = &scratch_[k * kInstanceFloats];
        std::copy(it.model.m, it.model.m + 16, d);
        const float extra[8] = {it.color.r, it.color.g, it.color.b, it.color.a,
                                it.emission.r, it.emission.g, it.emission.b, it.emission.a};
        std::copy(extra, extra + 8, d + 16);
    }
    // The caster pass has its own buffer: refilling one the GPU still reads would stall the frame.
    const unsigned instances = casters ? casterVbo_ : instanceVbo_;
    gl_.glBindBuffer(GL_ARRAY_BUFFER, instances);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                     GL_STREAM_DRAW);
    // Transparent surfaces test depth but do not write it, so they cannot hide something that is
    // drawn after them.
    gl_.glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    const int is = kInstanceFloats * sizeof(float);
    size_t start = 0;
    while (start < order.size()) {
        size_t end = start + 1;
        while (end < order.size() && SameBatch(items[order[start]], items[order[end]])) ++end;
        const DrawItem& first = items[order[start]];
        // An unknown or empty mesh costs only its own run; the loop goes on with the next one.
        auto mesh = meshes_.find(first.mesh);
        bool ready = mesh != meshes_.end() && mesh->second.indexCount > 0;
        if (ready && casters) {
            // The depth program stays bound for all casters, so only the culling follows the
            // material here.
            if (first.material->doubleSided) gl_.glDisable(GL_CULL_FACE);
            else gl_.glEnable(GL_CULL_FACE);
        } else if (ready) {
            ready = SetSurfaceState(*first.material, TextureOrWhite(first.material->texture), first.material->fog);
        }
        if (ready) {
            gl_.glBindVertexArray(mesh->second.vao);
            // The pointer calls below record whichever array buffer is bound. A mesh's vertex
            // array serves both the caster and the surface passes, so its instance pointers may
            // still lead to the other buffer or to an older slice.
            gl_.glBindBuffer(GL_ARRAY_BUFFER, instances);
            // GL 3.3 has no base-instance draw, so the pointers themselves are moved to the slice.
            // A run starting at instance 10 begins at byte 960, with its colour at 1024 and its
            // emission at 1040.
            size_t base = start * is;
            for (int col = 0; col < 4; ++col)
                gl_.glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, is, ByteOffset(base + col * 4 * sizeof(float)));
            gl_.glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, is, ByteOffset(base + 16 * sizeof(float)));
            gl_.glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, is, ByteOffset(base + 20 * sizeof(float)));
            int count = static_cast<int>(end - start);
            gl_.glDrawElementsInstanced(GL_TRIANGLES, mesh->second.indexCount, GL_UNSIGNED_INT, nullptr, count);
            ++stats_.drawCalls;
            // Shadow passes count as draw calls, but their instances and triangles are left out.
            if (!casters) {
                stats_.instances += count;
                stats_.triangles += count * mesh->second.indexCount / 3;
            }
        }
        start = end;
    }
}

// Draws each batch with its own upload and its own draw call, blended over the finished surfaces
// without writing depth. Batches without vertices or indices are skipped.
void GLRenderer::DrawDynamics(const std::vector<DynamicBatch>& dynamics, const Matrix4x4& view) {
    (void)view;
    if (dynamics.empty()) return;
    // Far to near; equal depths keep their order (the index breaks ties, as a stable sort would,
    // without the buffer a stable sort allocates).
    std::vector<uint32_t>& order = dynamicOrder_;
    // The index list lives in a member so that its memory is reused from view to view. The batches
    // themselves are not moved.
    order.resize(dynamics.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return dynamics[a].viewDepth != dynamics[b].viewDepth ? dynamics[a].viewDepth > dynamics[b].viewDepth : a < b;
    });
    gl_.glBindVertexArray(dynamicVao_);
    // The effect vertices are already in world space: the instance inputs hold an identity model.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // These arrays are disabled in dynamicVao_, so the shader reads the constant values set here
    // for every vertex.
    for (int col = 0; col < 4; ++col)
        gl_.glVertexAttrib4f(4 + col, identity[col * 4], identity[col * 4 + 1], identity[col * 4 + 2], identity[col * 4 + 3]);
    // The same slots as in mesh draws: 8 is the instance colour, here white, 9 the emission, here
    // zero, and 1 the normal, here pointing up.
    gl_.glVertexAttrib4f(8, 1, 1, 1, 1);
    gl_.glVertexAttrib4f(9, 0, 0, 0, 0);
    gl_.glVertexAttrib4f(1, 0, 1, 0, 0);
    gl_.glDepthMask(GL_FALSE);
    // One material serves the whole pass. Only its blend mode changes per batch; the fields not
    // set here keep the defaults of Material.
    Material effect;
    effect.lit = false;
    effect.doubleSided = true;
    std::vector<float>& vertices = floatScratch_;
    for (uint32_t idx : order) {
        const DynamicBatch& b = dynamics[idx];
        if (b.vertices.empty() || b.indices.empty()) continue;
        vertices.resize(b.vertices.size() * kDynamicFloats);
        for (size_t i = 0; i < b.vertices.size(); ++i) {
            const DynamicVertex& v = b.vertices[i];
            const float values[kDynamicFloats] = {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y,
                                                  v.color.r,    v.color.g,    v.color.b,    v.color.a};
            std::copy(values, values + kDynamicFloats, &vertices[i * kDynamicFloats]);
        }
        gl_.glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                         GL_STREAM_DRAW);
        // No index buffer is bound by name here: the target refers to dynamicIbo_ through the
        // vertex array bound above.
        gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)),
                         b.indices.data(), GL_STREAM_DRAW);
        effect.blend = b.blend;
        // Effects take the view's fog whatever their material says.
        if (!SetSurfaceState(effect, TextureOrWhite(b.texture), true)) continue;
        gl_.glDrawElements(GL_TRIANGLES, static_cast<int>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.dynamicBatches;
        stats_.triangles += static_cast<int>(b.indices.size() / 3);
    }
}

// Both results read mip levels, so they suit only textures that have them. UpdateTexture applies
// the choice on upload and SetQuality applies it to textures that already exist.
unsigned GLRenderer::MinFilter() const {
    // Blending two mip levels per lookup is a large part of a software rasteriser's texturing.
    return quality_.trilinearFiltering ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

void GLRenderer::SetQuality(const RenderQuality& quality) {
    // Compared before quality_ is overwritten. The loop comes after the assignment because
    // MinFilter reads quality_. A new render scale takes effect at the next BeginFrame, which
    // resizes the scene target.
    const bool filterChanged = quality.trilinearFiltering != quality_.trilinearFiltering;
    quality_ = quality;
    if (filterChanged)
        for (auto& [id, t] : textures_) {
            if (t.flipV || id == 0) continue;  // render-target colour and the white texel have no mip levels
            gl_.glBindTexture(GL_TEXTURE_2D, t.name);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<int>(MinFilter()));
        }
    // Size 0 leaves the existing map alone and only makes ShadowCasterBox turn shadows down.
    if (quality_.shadowMapSize > 0 && quality_.shadowMapSize != shadows_->size()) {
        std::string error;
        if (!shadows_->Init(quality_.shadowMapSize, error)) {
            Log::Error("GLRenderer", Str(error, "; drawing without shadows"));
            // Size 0 switches shadows off for later views, and the default-size map is set up
            // again so that DrawView has a texture to bind.
            quality_.shadowMapSize = 0;
            shadows_->Init(GLShadowMap::kDefaultSize, error);
        }
    }
}

namespace {

// A still caster's shadow is its shape (not the detail level it is drawn at: walking past a
// still object changes that, not its shadow), its pose and its sidedness.
uint64_t CasterKey(const DrawItem& it) {
    // A byte-wise hash: each byte is xored in and then multiplied through, so both the values and
    // their order count.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&it.shape, sizeof(it.shape));
    // Hashes the raw bytes of the floats, so even the smallest change of pose gives a new key.
    mix(it.model.m, sizeof(it.model.m));
    bool twoSided = it.material->doubleSided;
    mix(&twoSided, sizeof(twoSided));
    return h;
}

}  // namespace

// Decides whether the view gets shadows at all and, if so, places the light's box around what the
// camera sees. lightMatrix is written only when it returns true.
bool GLRenderer::ShadowCasterBox(const RenderView& view, Matrix4x4& lightMatrix) {
    const SceneLighting& l = view.lighting;
    // Render-texture views (the map) have no use for shadows.
    if (quality_.shadowMapSize <= 0 || view.target != 0 || !l.sunEnabled || l.shadowStrength <= 0.0f ||
        l.sunIntensity <= 0.0f)
        return false;
    Vector3 forward{view.view(2, 0), view.view(2, 1), view.view(2, 2)};  // the camera's +Z in world space
    lightMatrix = shadows_->Place(view.cameraPosition, forward, l.sunDirection);
    return true;
}

// Draws the depth picture the surfaces will look up, and returns false when the view has no
// shadows. shadowTexture then keeps the value the caller passed in, but lightMatrix may already
// have been written. Still casters are redrawn only where the cached picture is out of date,
// moving ones in every shadowed view.
bool GLRenderer::DrawShadowCasters(const RenderView& view, const std::vector<DrawItem>& items,
                                   const std::vector<uint32_t>& opaque, Matrix4x4& lightMatrix, unsigned& shadowTexture) {
    if (opaque.empty() || !ShadowCasterBox(view, lightMatrix)) return false;
    // Only what lies in the shadowed box can cast into it.
    Frustum box = Frustum::FromMatrix(lightMatrix);
    std::vector<uint32_t>& still = stillCasters_;
    std::vector<uint32_t>& moving = movingCasters_;
    still.clear();
    moving.clear();
    // Both lists keep the sorted order of opaque, so equal items stay neighbours and DrawMeshRuns
    // can still join them.
    for (uint32_t i : opaque)
        if (box.IntersectsSphere(items[i].centre, items[i].radius)) (items[i].moving ? moving : still).push_back(i);
    if (still.empty() && moving.empty()) return false;  // nothing to cast: the view is all in light
    // Shared by the cached and the moving pass, and called after the shadow map's own Begin call
    // for each.
    auto beginPass = [&] {
        gl_.glUseProgram(depthProgram_);
        gl_.glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, lightMatrix.m);
        gl_.glEnable(GL_DEPTH_TEST);
        gl_.glDepthFunc(GL_LEQUAL);
        gl_.glDisable(GL_BLEND);
        gl_.glFrontFace(GL_CW);
        gl_.glCullFace(GL_BACK);
        gl_.glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, so that a lit surface does not
        // shadow itself through rounding.
        gl_.glPolygonOffset(1.5f, 3.0f);
    };
    // The still part of the city is drawn once and kept while the sun and the box hold; what
    // changes in it is drawn again tile by tile.
    std::vector<GLShadowMap::StillCaster>& keys = stillKeys_;
    keys.clear();
    for (uint32_t i : still) keys.push_back({items[i].source, CasterKey(items[i]), items[i].centre, items[i].radius});
    // The tiles come as bits of a 64-bit mask; 0 means the cached picture still holds and the
    // whole pass is skipped.
    if (const uint64_t stale = shadows_->StaleTiles(lightMatrix, keys)) {
        const uint64_t rectangle = GLShadowMap::TileRectangle(stale);
        shadows_->BeginCachedTiles(rectangle);
        beginPass();
        std::vector<uint32_t>& over = part_;
        over.clear();
        // The test asks which tiles a caster touches, not whether it changed: an unchanged
        // neighbour that reaches into a redrawn tile has to be drawn there again.
        for (uint32_t i : still)
            if (shadows_->TilesOf(lightMatrix, items[i].centre, items[i].radius) & rectangle) over.push_back(i);
        DrawMeshRuns(items, over, false, true);
        // A scissor box left on would cut off the passes that follow.
        gl_.glDisable(GL_SCISSOR_TEST);
        ++stats_.shadowRedraws;
        stats_.shadowTilesRedrawn += std::popcount(rectangle);
    }
    if (!moving.empty()) {
        for (uint32_t i : moving) shadows_->AddMovingCaster(lightMatrix, items[i].centre, items[i].radius);
        shadows_->BeginMovingCasters();
        beginPass();
        DrawMeshRuns(items, moving, false, true);
    }
    // The offset is meant for shadow depths only; left on, it would shift the view's own surfaces
    // as well.
    gl_.glDisable(GL_POLYGON_OFFSET_FILL);
    shadowTexture = shadows_->texture(!moving.empty());
    // From the shadow pass's clip space to the 0..1 lookup space happens in the shader.
    return true;
}

// Draws one view into the window, the scene target or a render target. The opaque pass comes first
// because it fills the depth buffer that sky, transparent surfaces and effects are tested against.
// Call it between BeginFrame and EndFrame. When it runs to the end, the window's framebuffer is
// bound again, with scissor and blending off and depth writes on.
void GLRenderer::DrawView(const RenderView& requested, const std::vector<DrawItem>& items,
                          const std::vector<DynamicBatch>& dynamics) {
    // Below full render scale, screen views draw into the smaller scene target, stretched to the
    // window at the end of the frame.
    RenderView scaled;
    const bool toScene = requested.target == 0 && sceneTarget_ != 0;
    if (toScene) {
        scaled = requested;
        const float k = quality_.clampedRenderScale();
        // A viewport of 100, 0, 400, 300 at scale 0.5 becomes 50, 0, 200, 150. The rounding is the
        // same as in PrepareSceneTarget, so a full-window viewport covers the target exactly.
        for (int& v : scaled.viewport) v = static_cast<int>(std::lround(static_cast<float>(v) * k));
    }
    const RenderView& view = toScene ? scaled : requested;
    ++stats_.views;
    viewTime_ = view.time;
    // Lists kept between views for their room.
    std::vector<uint32_t>& opaque = opaque_;
    std::vector<uint32_t>& transparent = transparent_;
    opaque.clear();
    transparent.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        // The sort, the batching and all the passes below read the material without a test, so
        // items lacking one have to be dropped here.
        if (!items[i].material) continue;
        const bool clear = items[i].material->transparent();
        if (clear && items[i].casterOnly) continue;  // casts nothing
        (clear ? transparent : opaque).push_back(i);
    }
    // Sorted before the shadow pass, which takes over this order for its own lists.
    std::sort(opaque.begin(), opaque.end(), [&](uint32_t a, uint32_t b) { return BatchLess(items[a], items[b]); });
    Matrix4x4 lightMatrix;
    // Stands in when nothing casts, so texture unit 1 has a shadow texture bound either way.
    unsigned shadowTexture = shadows_->texture(false);
    // Comes before the framebuffer, viewport and scissor are set for the view, because the shadow
    // passes draw into their own map.
    bool shadowed = DrawShadowCasters(view, items, opaque, lightMatrix, shadowTexture);
    unsigned fbo = 0;
    if (view.target != 0 || toScene) {
        auto it = targets_.find(toScene ? sceneTarget_ : view.target);
        if (it == targets_.end()) return;
        fbo = it->second.fbo;
    }
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl_.glViewport(view.viewport[0], view.viewport[1], view.viewport[2], view.viewport[3]);
    // glClear ignores the viewport but obeys the scissor box. Without it, a small view would clear
    // the whole target, other views included.
    gl_.glScissor(view.viewport[0], view.viewport[1], view.viewport[2], view.viewport[3]);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    switch (view.clear) {
        case ClearFlags::Skybox:
            // The sky is painted after the opaque pass, only where nothing stands in front of it.
            gl_.glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::SolidColor:
            gl_.glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
            gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Depth:
            gl_.glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }

    const SceneLighting& l = view.lighting;
    ViewUniforms& u = viewUniforms_;
    u.viewProjection = view.projection * view.view;
    u.ambient = {l.ambient.r, l.ambient.g, l.ambient.b};
    u.sunDirection = l.sunDirection.normalized();
    // A sun that is switched off simply gives black light, so the programs need no variant for it.
    const float s = l.sunEnabled ? l.sunIntensity : 0.0f;
    u.sunColor = {l.sunColor.r * s, l.sunColor.g * s, l.sunColor.b * s};
    u.cameraPosition = view.cameraPosition;
    u.fogColor = {l.fogColor.r, l.fogColor.g, l.fogColor.b};
    u.fogParams = {l.fogStart, l.fogEnd, l.fogDensity};
    // 0 is no fog, 1 linear, 2 exponential and 3 whatever else FogMode holds. The number goes into
    // the variant from bit 3 up, so the highest variant is 7 + 3 * 8 = 31 and surfaces_ needs 32
    // entries.
    u.fogMode = !l.fog ? 0 : l.fogMode == FogMode::Linear ? 1 : l.fogMode == FogMode::Exponential ? 2 : 3;
    u.shadowed = shadowed;
    u.shadowMatrix = lightMatrix;
    u.shadowStrength = shadowed ? Mathf::Clamp01(l.shadowStrength) : 0.0f;
    ++viewSerial_;  // every surface program takes these the first time this view uses it
    // The shadow passes bind the depth program directly, so the cached name may be out of date.
    // Zero makes the first surface bind its program again.
    boundProgram_ = 0;
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glFrontFace(GL_CW);
    gl_.glCullFace(GL_BACK);

    // Shadow lookups map world positions to the depth picture's 0..1 square.
    gl_.glActiveTexture(GL_TEXTURE1);
    gl_.glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Back to unit 0, because SetSurfaceState binds the surface texture to whichever unit is
    // active.
    gl_.glActiveTexture(GL_TEXTURE0);
    // Far to near; the index breaks ties as a stable sort would.
    std::sort(transparent.begin(), transparent.end(), [&](uint32_t a, uint32_t b) {
        return items[a].viewDepth != items[b].viewDepth ? items[a].viewDepth > items[b].viewDepth : a < b;
    });
    // Fogged surfaces first, then the rest, in each pass.
    for (bool fogged : {true, false}) {
        // DrawShadowCasters fills the same list, but has finished with it by now. Filtering keeps
        // the sorted order, so the runs stay whole.
        std::vector<uint32_t>& part = part_;
        part.clear();
        // Items marked casterOnly have done their part in the shadow pass and are not shown.
        for (uint32_t i : opaque)
            if (items[i].material->fog == fogged && !items[i].casterOnly) part.push_back(i);
        DrawMeshRuns(items, part, false);
    }
    if (view.clear == ClearFlags::Skybox) {
        DrawSky(view);
        // DrawSky has bound its own program, so the cached name no longer matches what GL uses.
        boundProgram_ = 0;
        gl_.glEnable(GL_DEPTH_TEST);
    }
    for (bool fogged : {true, false}) {
        std::vector<uint32_t>& part = part_;
        part.clear();
        for (uint32_t i : transparent)
            if (items[i].material->fog == fogged) part.push_back(i);
        DrawMeshRuns(items, part, true);
    }
    DrawDynamics(dynamics, view.view);
    // Works on the finished view, effects included, while the view's framebuffer is still bound.
    if (quality_.postProcessing) stats_.drawCalls += post_->Apply(view);
    // The transparent and effect passes leave depth writes off, and a later depth clear would then
    // do nothing.
    gl_.glDepthMask(GL_TRUE);
    gl_.glDisable(GL_BLEND);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glBindVertexArray(0);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Brings the scaled scene to the window and draws the UI over it at full window resolution, so
// text and icons are not blurred by a lower render scale. The quads in ui_ are read here but not
// removed.
void GLRenderer::EndFrame() {
    int w = window_->width(), h = window_->height();
    if (sceneTarget_) {
        const Target& scene = targets_[sceneTarget_];
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A blit into the window obeys the scissor box, so an open one is needed to fill it all.
        gl_.glDisable(GL_SCISSOR_TEST);
        // Copies colour only: the UI is drawn without a depth test, and GL allows linear filtering
        // for colour alone.
        gl_.glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.glViewport(0, 0, w, h);
    stats_.uiQuads = static_cast<int>(ui_.size());
    if (ui_.empty()) return;
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDepthMask(GL_FALSE);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_BLEND);
    gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.glUseProgram(uiProgram_);
    gl_.glUniform2f(uiScreen_, static_cast<float>(w), static_cast<float>(h));
    gl_.glUniform1i(uiTexture_, 0);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindVertexArray(uiVao_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Consecutive quads with the same texture and clip share one draw; order is kept. What lies
    // under an opaque full-screen quad is left out, and the quad itself is a clear to its colour
    // (the same pixels, without a draw the software renderer would first compile a program for).
    std::vector<float>& v = floatScratch_;
    size_t start = 0;
    // A negative result means that no quad covers the window. With cover 4, quads 0 to 4 are
    // replaced by the clear and drawing starts at 5.
    if (const int cover = LastCoveringQuad(ui_, w, h); cover >= 0) {
        const Color& c = ui_[static_cast<size_t>(cover)].color;
        gl_.glDisable(GL_SCISSOR_TEST);
        gl_.glClearColor(c.r, c.g, c.b, 1.0f);
        gl_.glClear(GL_COLOR_BUFFER_BIT);
        start = static_cast<size_t>(cover) + 1;
    }
    while (start < ui_.size()) {
        size_t end = start + 1;
        // The clip rectangles are compared only for clipped quads, since they have no effect on
        // the others.
        auto sameRun = [&](const UIQuad& a, const UIQuad& b) {
            return a.texture == b.texture && a.clipped == b.clipped &&
                   (!a.clipped || std::equal(a.clipRect, a.clipRect + 4, b.clipRect));
        };
        while (end < ui_.size() && sameRun(ui_[start], ui_[end])) ++end;
        v.clear();
        for (size_t q = start; q < end; ++q) {
            const UIQuad& quad = ui_[q];
            // Two triangles sharing the diagonal from corner 0 to corner 2. Each quad adds 6
            // vertices of 8 floats, 48 in all, and the draw call divides by 8 to get its vertex
            // count.
            const int corners[6] = {0, 1, 2, 0, 2, 3};
            for (int c : corners)
                v.insert(v.end(), {quad.corners[c].x, quad.corners[c].y, quad.uvs[c].x, quad.uvs[c].y, quad.color.r,
                                   quad.color.g, quad.color.b, quad.color.a});
        }
        const UIQuad& first = ui_[start];
        const Texture& tex = TextureOrWhite(first.texture);
        gl_.glBindTexture(GL_TEXTURE_2D, tex.name);
        gl_.glUniform1i(uiFlip_, tex.flipV ? 1 : 0);
        if (first.clipped) {
            // In a window 720 high, a clip rectangle at y 100 with height 50 starts at 720 - 150 =
            // 570 from the bottom. Negative sizes are raised to 0, as glScissor rejects them with
            // an error and would keep the previous box.
            gl_.glEnable(GL_SCISSOR_TEST);
            // Scissor boxes count from the bottom of the window.
            gl_.glScissor(static_cast<int>(first.clipRect[0]),
                          h - static_cast<int>(first.clipRect[1] + first.clipRect[3]),
                          std::max(0, static_cast<int>(first.clipRect[2])), std::max(0, static_cast<int>(first.clipRect[3])));
        } else {
            gl_.glDisable(GL_SCISSOR_TEST);
        }
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        gl_.glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(v.size() / kUIFloats));
        ++stats_.drawCalls;
        start = end;
    }
    // Puts back the state that the next frame's clears and passes start from.
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDisable(GL_BLEND);
    gl_.glDepthMask(GL_TRUE);
    gl_.glBindVertexArray(0);
}

// Must follow EndFrame, or the picture lacks the UI and, below full scale, the scene as well.
void GLRenderer::Present() { window_->Present(); }

// Returns tightly packed RGBA bytes with the top row first. glReadPixels waits until the GPU has
// finished the drawing, so calling it during play costs frame time. The window's framebuffer is
// bound afterwards.
std::vector<unsigned char> GLRenderer::ReadFramebuffer(unsigned fbo, int width, int height) {
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 4);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    std::vector<unsigned char> image(rows.size());
    size_t stride = static_cast<size_t>(width) * 4;
    // With a height of 3, image rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * stride, rows.data() + static_cast<size_t>(height - 1 - y) * stride,
                    stride);
    return image;
}

// Call it after EndFrame and before Present: once the buffers are swapped, the content of the back
// buffer is undefined.
std::vector<unsigned char> GLRenderer::ReadPixels(int& width, int& height) {
    width = window_->width();
    height = window_->height();
    return ReadFramebuffer(0, width, height);
}

// An unknown id gives a size of 0 x 0 and an empty list, so callers can test either one.
std::vector<unsigned char> GLRenderer::ReadRenderTarget(RenderTargetId id, int& width, int& height) {
    auto it = targets_.find(id);
    if (it == targets_.end()) {
        width = height = 0;
        return {};
    }
    width = it->second.width;
    height = it->second.height;
    return ReadFramebuffer(it->second.fbo, width, height);
}

}  // namespace rv
