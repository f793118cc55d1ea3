// The game's offscreen frame of mission 1 (autoplayer, HUD, minimap, sky, vignette) against a
// minimal GL 3.3 program drawing the same triangles of the main view in the same number of
// instanced draws, with the same 1024x1024 sun shadow pass of the same casters, in the same
// context and process. Both are timed to glFinish, interleaved frame by frame so machine load
// falls on both alike. It then times the game's frame again under lighter render settings.
//
// Usage: compare_render [--frames N] [--warmup N]   (Mesa llvmpipe: LP_NUM_THREADS defaults to 4)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/EngineConfig.h"
#include "MissionOneConfig.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GLFunctions.h"
#include "platform/render/GLShadowMap.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kShadowSize = 1024;

// Serves both passes: the shadow pass loads the light's matrix into uViewProjection, the main pass
// the camera's. Locations 2 to 5 are the columns of the model matrix and 6 is the colour, all
// stepped per instance; the numbers must match Upload and DrawGroup.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The shadow position goes from clip range -1..1 to texture range 0..1, so 0 becomes 0.5. The
// lookup yields the lit share, and full shadow keeps a fifth of the diffuse light: a face square
// to the sun gets 0.4 + 1.0 = 1.4 times its colour in light and 0.4 + 0.2 = 0.6 in shadow.
const char* kFragment = R"(#version 330 core
uniform vec3 uSun;
uniform sampler2DShadow uShadow;
uniform mat4 uShadowMatrix;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uSun), 0.0);
    vec4 p = uShadowMatrix * vec4(vWorld, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    float lit = texture(uShadow, vec3(c.xy, c.z - 0.0005));
    fragColor = vec4(vColor.rgb * (0.4 + diffuse * mix(0.2, 1.0, lit)), vColor.a);
}
)";

// Writes no colour; the rasteriser stores the depth by itself, which is all the shadow pass needs.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of this thread: the game's own work plus the driver's vertex and binning stages,
// which llvmpipe runs on the thread that draws (its rasteriser threads are not counted).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy, so the caller's samples stay in frame order. An even count gives the upper of the
// two middle values: 4, 1, 3, 2 gives 3. No samples give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The reference: plain instanced draws of the built-in meshes, one program, no state sorting
// beyond the groups, a depth-only shadow pass.
class Reference {
public:
    // Needs the window's GL context to be current, and must succeed before Gather or Draw: it
    // loads the functions, builds both programs, makes the shadow target and uploads the meshes
    // that Gather looks up by name.
    bool Init(std::string& error) {
        if (!gl_.Load([](const char* n) { return SDL_GL_GetProcAddress(n); }, error)) return false;
        surface_ = Program(kVertex, kFragment, error);
        depth_ = Program(kVertex, kDepthFragment, error);
        if (!surface_ || !depth_) return false;
        gl_.glGenTextures(1, &shadowTexture_);
        gl_.glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The fragment shader reads this texture through a sampler2DShadow, which needs compare
        // mode. With GL_LEQUAL a point counts as lit when its depth is no greater than the stored
        // one.
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl_.glGenFramebuffers(1, &shadowFbo_);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The target has depth and no colour, so colour output is switched off. This setting
        // belongs to the bound framebuffer and so has to come before the switch back to 0.
        GLenum none = GL_NONE;
        gl_.glDrawBuffers(1, &none);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.glGenBuffers(1, &instances_);
        gl_.glGenBuffers(1, &casterInstances_);
        for (const std::string& name : Mesh::BuiltInNames()) {
            Mesh mesh;
            Mesh::BuiltIn(name, mesh);
            // The full shape is stored under its plain name and its coarser forms, where there are
            // any, under name#1 and name#2. Gather builds the same keys when it picks a level.
            meshes_[name] = Upload(mesh);
            for (int level = 1; level <= 2; ++level)
                if (Mesh::BuiltInCoarse(name, level, mesh)) meshes_[name + "#" + std::to_string(level)] = Upload(mesh);
        }
        return true;
    }

    // What the main camera sees this frame, grouped the way an instanced renderer needs it.
    void Gather(World& world) {
        // Emptied before the camera check, so without a main camera Draw finds no groups and just
        // clears its targets.
        groups_.clear();
        Camera* camera = Camera::main(world);
        if (!camera) return;
        // Matrices apply from right to left: world to camera first, then the projection.
        viewProjection_ = camera->projectionMatrix() * camera->worldToCameraMatrix();
        Vector3 eye = camera->transform().position();
        Frustum frustum = Frustum::FromMatrix(viewProjection_);
        // Straight down stands in when no light is enabled; otherwise the first enabled light
        // found sets the direction.
        sun_ = Vector3::down();
        for (Light* light : world.FindObjectsOfType<Light>())
            if (light->enabled()) {
                sun_ = light->transform().forward();
                break;
            }
        // Uses the game's own light matrix function, so the reference's shadow map covers the area
        // the game would choose for this eye and sun.
        lightMatrix_ = GLShadowMap::LightMatrix(eye, camera->transform().forward(), sun_);
        Frustum lightBox = Frustum::FromMatrix(lightMatrix_);
        // Maps a draw key to its place in groups_. It lives for one call, as groups_ is rebuilt
        // with it.
        std::map<std::string, size_t> index;
        uint32_t mask = static_cast<uint32_t>(camera->cullingMask);
        // Pixels that one metre covers at a depth of one metre. With a 60 degree vertical field of
        // view and 720 rows this is 1.732 * 720 * 0.5, about 623.
        const float pixelsPerMetre = camera->projectionMatrix()(1, 1) * static_cast<float>(camera->pixelHeight()) * 0.5f;
        Vector3 forward = camera->transform().forward();
        for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
            // Leaves out disabled renderers, dynamic meshes and any mesh that Init did not upload.
            // The last test also protects the meshes_[...] lookups below, which would otherwise
            // add an empty entry for an unknown name.
            if (!r->enabled() || r->dynamicMesh() || !meshes_.count(r->mesh)) continue;
            SceneObject* o = r->gameObject();
            if (!((mask >> o->layer()) & 1u)) continue;
            const Matrix4x4& model = o->transform().localToWorldMatrix();
            Vector3 centre = model.MultiplyPoint3x4(meshes_[r->mesh].centre);
            // Finds the longest of the matrix's three axis columns, squared until the root is
            // taken below. Scales of 1, 2 and 3 give 9, so a radius of 0.5 grows to 1.5 and the
            // sphere still encloses a stretched mesh.
            float scale = 0.0f;
            for (int c = 0; c < 3; ++c)
                scale = std::max(scale, Vector3{model.m[c * 4], model.m[c * 4 + 1], model.m[c * 4 + 2]}.sqrMagnitude());
            float radius = meshes_[r->mesh].radius * std::sqrt(scale);
            float limit = camera->LayerCullDistance(o->layer());
            // The layer's limit is measured either as true distance from the eye or as depth along
            // the view direction, as the camera is set. A limit of zero or less means none, and an
            // object beyond the limit is dropped from the shadow pass too.
            float distance = camera->layerCullSpherical ? Vector3::Distance(centre, eye) : Vector3::Dot(centre - eye, forward);
            if (limit > 0.0f && distance > limit) continue;
            bool seen = frustum.IntersectsSphere(centre, radius);
            const Material& material = r->sharedMaterial();
            // Tested apart from the camera's view, because an object outside the picture can still
            // throw a shadow into it. Transparent materials cast none.
            bool caster = !material.transparent() && lightBox.IntersectsSphere(centre, radius);
            if (!seen && !caster) continue;
            // The same triangles as the game: round shapes lose segments when they cover few pixels.
            std::string mesh = r->mesh;
            float depth = Vector3::Dot(centre - eye, forward);
            // Holds when the whole sphere lies in front of the eye, which also keeps the division
            // below away from zero and negative depths. Nearer objects stay at full detail.
            if (depth > radius) {
                // With about 623 pixels per metre, a radius of 0.5 covers some 10.4 pixels at
                // depth 30 and takes level 1; at depth 60 it covers 5.2 and takes level 2.
                float pixels = radius * pixelsPerMetre / depth;
                int level = pixels < 6.0f ? 2 : pixels < 14.0f ? 1 : 0;
                // A shape without a coarse form at the chosen level keeps its full mesh.
                if (level && meshes_.count(mesh + "#" + std::to_string(level))) mesh += "#" + std::to_string(level);
            }
            // One draw per mesh and surface state, as an instanced renderer needs.
            std::string key = mesh + "|" + std::to_string(material.transparent()) + "|" + material.texturePath + "|" +
                              std::to_string(material.lit) + std::to_string(material.fog) +
                              std::to_string(material.doubleSided) + "|" + std::to_string(material.textureScale.x) + "," +
                              std::to_string(material.textureScale.y) + "," + std::to_string(material.textureOffset.x) +
                              "," + std::to_string(material.textureOffset.y);
            auto it = index.find(key);
            if (it == index.end()) {
                // The size is read before the push below, so it is the index the new group is
                // about to get.
                it = index.emplace(key, groups_.size()).first;
                groups_.push_back(Group{mesh, material.transparent(), {}, {}});
            }
            // This reference is good for this pass of the loop; a later push_back may move the
            // groups in memory.
            Group& g = groups_[it->second];
            const float* m = model.m;
            Color c = material.color;
            // Twenty floats, 80 bytes: the matrix column by column, then the colour. DrawGroup's
            // stride, offsets and instance count depend on this layout.
            const float instance[20] = {m[0], m[1], m[2],  m[3],  m[4],  m[5],  m[6],  m[7],  m[8],  m[9],
                                        m[10], m[11], m[12], m[13], m[14], m[15], c.r, c.g, c.b, c.a};
            // An object can go into both lists, as the two passes choose their instances
            // separately.
            if (seen) g.seen.insert(g.seen.end(), instance, instance + 20);
            if (caster) g.casters.insert(g.casters.end(), instance, instance + 20);
        }
    }

    // Draws what the last Gather collected, shadow map first because the main pass samples it. The
    // draw count covers both passes, the triangle count the main pass alone. The state is set in
    // full at the start, since the game draws in the same context and may leave it otherwise.
    void Draw(int& draws, long& triangles) {
        draws = 0;
        triangles = 0;
        gl_.glEnable(GL_DEPTH_TEST);
        gl_.glDepthFunc(GL_LEQUAL);
        // glClear obeys the depth mask and the scissor test, so depth writing has to be on and
        // scissoring off before either clear below.
        gl_.glDepthMask(GL_TRUE);
        gl_.glDisable(GL_BLEND);
        gl_.glDisable(GL_SCISSOR_TEST);
        gl_.glEnable(GL_CULL_FACE);
        // Clockwise triangles are the front ones here, the reverse of GL's default, so culling
        // removes the counter-clockwise ones.
        gl_.glFrontFace(GL_CW);
        gl_.glCullFace(GL_BACK);
        // Shadow pass.
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        gl_.glViewport(0, 0, kShadowSize, kShadowSize);
        gl_.glClear(GL_DEPTH_BUFFER_BIT);
        gl_.glUseProgram(depth_);
        gl_.glUniformMatrix4fv(gl_.glGetUniformLocation(depth_, "uViewProjection"), 1, GL_FALSE, lightMatrix_.m);
        gl_.glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the light, more on steep slopes, so surfaces
        // do not shadow themselves. The fragment shader's 0.0005 adds to this.
        gl_.glPolygonOffset(1.5f, 3.0f);
        // Transparent groups have no casters, and DrawGroup returns at once for an empty list
        // without counting a draw.
        for (const Group& g : groups_) DrawGroup(g.mesh, g.casters, casterInstances_, draws, nullptr);
        gl_.glDisable(GL_POLYGON_OFFSET_FILL);
        // Main pass.
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.glViewport(0, 0, kWidth, kHeight);
        gl_.glClearColor(0.6f, 0.7f, 0.85f, 1.0f);
        gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_.glUseProgram(surface_);
        gl_.glUniformMatrix4fv(gl_.glGetUniformLocation(surface_, "uViewProjection"), 1, GL_FALSE, viewProjection_.m);
        gl_.glUniformMatrix4fv(gl_.glGetUniformLocation(surface_, "uShadowMatrix"), 1, GL_FALSE, lightMatrix_.m);
        gl_.glUniform3f(gl_.glGetUniformLocation(surface_, "uSun"), sun_.x, sun_.y, sun_.z);
        // Texture unit 1, the one the shadow map is bound to just below.
        gl_.glUniform1i(gl_.glGetUniformLocation(surface_, "uShadow"), 1);
        gl_.glActiveTexture(GL_TEXTURE1);
        gl_.glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        gl_.glActiveTexture(GL_TEXTURE0);
        // Opaque groups go first so that transparent ones blend over them. The transparent pass
        // still tests depth but does not write it, so one transparent surface cannot hide another
        // drawn after it.
        for (bool transparentPass : {false, true}) {
            if (transparentPass) {
                gl_.glEnable(GL_BLEND);
                gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                gl_.glDepthMask(GL_FALSE);
            }
            for (const Group& g : groups_)
                if (g.transparent == transparentPass) DrawGroup(g.mesh, g.seen, instances_, draws, &triangles);
        }
        // Depth writing comes back on for whatever draws next in this context, as a clear with the
        // mask off would leave the old depths in place.
        gl_.glDepthMask(GL_TRUE);
        gl_.glDisable(GL_BLEND);
        gl_.glBindVertexArray(0);
    }

private:
    // The centre and radius are in the mesh's own space; Gather moves and scales them for each
    // renderer.
    struct RefMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indices = 0;
        Vector3 centre;
        float radius = 0.0f;
    };
    struct Group {
        std::string mesh;
        bool transparent = false;
        std::vector<float> seen, casters;  // 16 matrix floats and 4 colour floats per instance
    };

    // Returns 0 on failure. A compile message stays in the caller's string, so text already there
    // makes a later call fail as well; Init asks for both programs and gives up if either is
    // missing.
    unsigned Program(const char* vs, const char* fs, std::string& error) {
        auto compile = [&](GLenum kind, const char* body) {
            unsigned s = gl_.glCreateShader(kind);
            gl_.glShaderSource(s, 1, &body, nullptr);
            gl_.glCompileShader(s);
            int ok = 0;
            gl_.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
            if (!ok) error = "reference shader does not compile";
            return s;
        };
        unsigned p = gl_.glCreateProgram();
        gl_.glAttachShader(p, compile(GL_VERTEX_SHADER, vs));
        gl_.glAttachShader(p, compile(GL_FRAGMENT_SHADER, fs));
        gl_.glLinkProgram(p);
        int ok = 0;
        gl_.glGetProgramiv(p, GL_LINK_STATUS, &ok);
        return ok && error.empty() ? p : 0;
    }

    // Copies a mesh into GL buffers and records its bounds and vertex layout. The mesh's bounds
    // are recalculated in place, which is why it is not taken as const.
    RefMesh Upload(Mesh& mesh) {
        RefMesh m;
        mesh.RecalculateBounds();
        m.centre = mesh.boundsCenter();
        m.radius = mesh.boundsRadius();
        std::vector<float> v;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            // A mesh without normals gets up for every vertex; otherwise there must be one normal
            // per position.
            Vector3 p = mesh.positions[i], n = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        gl_.glGenVertexArrays(1, &m.vao);
        gl_.glGenBuffers(1, &m.vbo);
        gl_.glGenBuffers(1, &m.ibo);
        gl_.glBindVertexArray(m.vao);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        // The vertex array remembers the index buffer bound while it is bound itself, so DrawGroup
        // need not bind it again.
        gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * 4), mesh.triangles.data(),
                         GL_STATIC_DRAW);
        gl_.glEnableVertexAttribArray(0);
        // Six floats make a vertex of 24 bytes, with the normal 12 bytes in, after the position.
        gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        gl_.glEnableVertexAttribArray(1);
        gl_.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        // Their pointers are left to DrawGroup, which knows the buffer that holds the instances.
        for (int k = 2; k <= 6; ++k) {
            gl_.glEnableVertexAttribArray(k);
            gl_.glVertexAttribDivisor(k, 1);
        }
        gl_.glBindVertexArray(0);
        m.indices = static_cast<int>(mesh.triangles.size());
        return m;
    }

    // Uploads one group's instances and draws them in a single call. Passing null for triangles
    // leaves them uncounted, as the shadow pass does.
    void DrawGroup(const std::string& name, const std::vector<float>& data, unsigned buffer, int& draws, long* triangles) {
        if (data.empty()) return;
        const RefMesh& m = meshes_[name];
        gl_.glBindVertexArray(m.vao);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Gives the buffer new contents for every group. GL keeps command order, so draws already
        // issued still use the data they were given.
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        // A pointer call records the array buffer bound at that moment. Both passes share the
        // mesh's vertex array but use different buffers, so the pointers are set again for each
        // draw.
        for (int col = 0; col < 5; ++col)
            gl_.glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, 80, reinterpret_cast<const void*>(col * 16));
        int count = static_cast<int>(data.size() / 20);
        gl_.glDrawElementsInstanced(GL_TRIANGLES, m.indices, GL_UNSIGNED_INT, nullptr, count);
        ++draws;
        // Three indices make a triangle: 100 instances of a 36-index mesh add 100 * 36 / 3 = 1200.
        // The count is widened to long before multiplying.
        if (triangles) *triangles += static_cast<long>(count) * m.indices / 3;
    }

    GLFunctions gl_;
    unsigned surface_ = 0, depth_ = 0, shadowTexture_ = 0, shadowFbo_ = 0, instances_ = 0, casterInstances_ = 0;
    std::map<std::string, RefMesh> meshes_;
    std::vector<Group> groups_;
    Matrix4x4 viewProjection_, lightMatrix_;
    Vector3 sun_;
};

// The vectors hold one sample per frame and the two shadow counts add up over the run, while stats
// and the reference's counts are those of the last frame.
struct Timing {
    std::vector<double> game, reference, gameCpu, referenceCpu;
    RenderStats stats;
    int shadowRedraws = 0;
    int shadowTiles = 0;
    int referenceDraws = 0;
    long referenceTriangles = 0;
};

int Run(int frames, int warmup) {
    // The window comes first because it supplies the GL functions, and it is declared before the
    // engine that uses it so that it is destroyed after it.
    auto window = OpenOffscreenWindow("compare_render");
    if (!window) return 1;
    std::string error;
    auto finish = reinterpret_cast<void (*)()>(window->GetProcAddress("glFinish"));
    std::filesystem::path data = std::filesystem::temp_directory_path() / "ravozi-compare-render";
    std::filesystem::remove_all(data);
    EngineConfig config = MissionOneConfig(window.get(), data);
    Engine engine(config);
    engine.scenes().LoadSceneNow("StartUp");
    RenderSystem* render = engine.world().GetSystem<RenderSystem>();
    if (!render) {
        std::fprintf(stderr, "compare_render: the game has no render system\n");
        return 1;
    }
    Reference reference;
    if (!reference.Init(error)) {
        std::fprintf(stderr, "compare_render: %s\n", error.c_str());
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < warmup; ++i) engine.Frame(dt);
    // Waits for the warm-up's queued drawing, which would otherwise be charged to the first
    // measured frame.
    finish();

    // Times count frames of the game, each followed by the reference when asked for. Gather runs
    // after the game's frame, to use the same camera and objects, and outside both timed spans, so
    // the reference is charged for its GL work and not for finding the objects.
    auto measure = [&](int count, bool withReference) {
        Timing t;
        for (int i = 0; i < count; ++i) {
            double start = NowMs(), cpu = ThreadCpuMs();
            engine.Frame(dt);
            // GL calls may return before the drawing is done; waiting here puts all of it inside
            // the frame's time.
            finish();
            t.game.push_back(NowMs() - start);
            t.gameCpu.push_back(ThreadCpuMs() - cpu);
            t.stats = render->lastStats();
            t.shadowRedraws += t.stats.shadowRedraws;
            t.shadowTiles += t.stats.shadowTilesRedrawn;
            if (!withReference) continue;
            reference.Gather(engine.world());
            start = NowMs();
            cpu = ThreadCpuMs();
            reference.Draw(t.referenceDraws, t.referenceTriangles);
            finish();
            t.reference.push_back(NowMs() - start);
            t.referenceCpu.push_back(ThreadCpuMs() - cpu);
        }
        return t;
    };

    Timing main = measure(frames, true);
    double game = Median(main.game), ref = Median(main.reference);
    std::printf("mission 1 offscreen %dx%d, LP_NUM_THREADS=%s, %d frames after %d\n", kWidth, kHeight,
                std::getenv("LP_NUM_THREADS"), frames, warmup);
    std::printf("  game frame       %7.2f ms median (%5.1f fps)  %d draws, %d triangles, %d views\n", game, 1000.0 / game,
                main.stats.drawCalls, main.stats.triangles, main.stats.views);
    std::printf("  raw GL reference %7.2f ms median (%5.1f fps)  %d draws, %ld triangles (main view + shadow pass)\n", ref,
                1000.0 / ref, main.referenceDraws, main.referenceTriangles);
    std::printf("  calling thread's CPU per frame: game %.2f ms, reference %.2f ms\n", Median(main.gameCpu),
                Median(main.referenceCpu));
    std::printf("  ratio game / reference: %.2fx (the game redrew its cached shadows of still casters %d times, %.1f of 64 "
                "tiles each)\n",
                game / ref, main.shadowRedraws,
                main.shadowRedraws ? static_cast<double>(main.shadowTiles) / main.shadowRedraws : 0.0);

    // The figures a quality level can buy; each row is the game's frame under those settings.
    struct Variant {
        const char* name;
        RenderQuality quality;
    };
    // Kept as the base for the variants that change one setting, and put back after the last row.
    RenderQuality defaults = render->quality();
    RenderQuality noShadows = defaults;
    noShadows.shadowMapSize = 0;
    RenderQuality bilinear = defaults;
    bilinear.trilinearFiltering = false;
    RenderQuality lighter = RenderQuality::Lighter();
    const Variant variants[] = {{"shadows off", noShadows},
                                {"one mip level per lookup", bilinear},
                                {"RenderQuality::Lighter()", lighter}};
    // Interleaved with the reference too, so each row has a ratio that machine load cannot skew.
    for (const Variant& v : variants) {
        render->SetQuality(v.quality);
        // Ten untimed frames let the change of settings settle, so any one-off work it causes
        // stays out of the median.
        for (int i = 0; i < 10; ++i) engine.Frame(dt);
        // Half the main run but at least 30 frames: 300 gives 150, while 40 gives 30.
        Timing t = measure(std::max(30, frames / 2), true);
        double ms = Median(t.game), refMs = Median(t.reference);
        std::printf("  game frame, %-26s %7.2f ms median (%5.1f fps), %.2fx the reference\n", v.name, ms, 1000.0 / ms,
                    ms / refMs);
    }
    render->SetQuality(defaults);
    std::filesystem::remove_all(data);
    return 0;
}

}  // namespace
}  // namespace rv

int main(int argc, char** argv) {
    // Ten seconds in, the mission's opening card has gone and the HUD is up.
    int frames = 300, warmup = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        // atoi gives 0 for text that is not a number, which becomes one frame here and no warm-up
        // below. At least one frame is needed, since the median of none is 0 and the report
        // divides by it.
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--warmup") warmup = std::max(0, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: compare_render [--frames N] [--warmup N]\n");
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows as it comes, also into a file
    return rv::Run(frames, warmup);
}
