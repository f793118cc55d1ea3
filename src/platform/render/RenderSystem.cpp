/*
 * Turns the world's cameras, meshes, lights and effects into draw lists for a Renderer backend,
 * and owns the GPU resources those lists name. DrawFrame gathers lighting and enabled mesh
 * renderers once, chooses and orders the cameras, and has DrawCamera cull and fill the lists for
 * each of them. Textures, materials and meshes are loaded on first use and cached by name or
 * address, failures included. The item and batch lists are members reused from view to view, so a
 * view must be handed to the backend before the next one is prepared.
 */
#include "platform/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/app/EngineConfig.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/ImageFile.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffect.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

// A run without a window gets the null backend at the configured size; if OpenGL cannot start, the
// null backend takes the window's size instead, so the system always has a renderer to call.
RV_SYSTEM_KIND(RenderSystem, SystemOrder::Render, [](World& w, const EngineConfig& c) -> WorldSystem* {
    if (c.headless || !c.window) return w.AddSystem<RenderSystem>(w, std::make_unique<NullRenderer>(c.width, c.height));
    std::string error;
    std::unique_ptr<Renderer> gl = GLRenderer::Create(*c.window, error);
    if (!gl) {
        // The game still runs, but nothing pretends to be a picture: screenshots fail from here on.
        Log::Error("RenderSystem", Str("OpenGL renderer unavailable (", error, "); drawing nothing"));
        return w.AddSystem<RenderSystem>(w, std::make_unique<NullRenderer>(c.window->width(), c.window->height()));
    }
    return w.AddSystem<RenderSystem>(w, std::move(gl));
});

namespace {

// Round shapes drop segments once their silhouette error would stay under half a pixel: a circle
// of n segments misses the true outline by r * (1 - cos(pi / n)), 3.4% of the radius at 12
// segments and 7.6% at 8.
// Frames an object must hold its pose before its shadow joins the cached picture: short stops
// (a soldier aiming) stay with the moving casters, so the cache is not redrawn for each of them.
constexpr int kSettleFrames = 30;

// Maps a radius in pixels to a coarse level, 0 being the full mesh. The thresholds follow from the
// half-pixel rule: 7.6% of 6 pixels is 0.46, and 3.4% of 14 pixels is 0.48.
int DetailLevel(float pixelRadius) {
    if (pixelRadius < 6.0f) return 2;
    if (pixelRadius < 14.0f) return 1;
    return 0;
}

// Unknown text gives Alpha and a false result, so a caller may ignore the result and still have a
// valid blend mode.
bool ParseEffectBlend(const std::string& text, BlendMode& out) {
    if (text == "Additive") out = BlendMode::Additive;
    else out = BlendMode::Alpha;
    return text == "Additive" || text == "Alpha";
}

}  // namespace

// The null backend is recognised by type, once, for OnRender to test. The cast reads renderer_,
// not the moved-from parameter, so renderer_ has to be declared before drawsPixels_.
RenderSystem::RenderSystem(World& world, std::unique_ptr<Renderer> renderer)
    : world_(world), renderer_(std::move(renderer)), drawsPixels_(!dynamic_cast<NullRenderer*>(renderer_.get())) {}

// Frees what the caches and lists hold while renderer_ still exists, since members are destroyed
// only after this body.
RenderSystem::~RenderSystem() {
    for (auto& rt : renderTextures_) {
        // Others may still share the RenderTexture object. Its target is destroyed first, while
        // the id can still be read, and then the object is marked so that holders can tell.
        renderer_->DestroyRenderTarget(rt->target());
        rt->MarkReleased();
    }
    for (auto& [name, e] : builtInMeshes_) renderer_->DestroyMesh(e.id);
    for (auto& [name, levels] : coarseMeshes_)
        for (MeshEntry& e : levels) renderer_->DestroyMesh(e.id);
    for (auto& [ptr, e] : dynamicMeshes_) renderer_->DestroyMesh(e.id);
    for (auto& [name, id] : textures_) renderer_->DestroyTexture(id);
}

// --- resources -------------------------------------------------------------------------------

TextureId RenderSystem::LoadTexture(const std::string& path) {
    // An empty path means no texture: it gives id 0 without a log line or a cache entry.
    if (path.empty()) return 0;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
    TextureId id = 0;
    // Matches only at the start of the path. What follows the prefix names a generated picture, so
    // these textures work without content folders.
    if (path.rfind(TextureGenerator::kPrefix, 0) == 0) {
        std::string_view name = std::string_view(path).substr(TextureGenerator::kPrefix.size());
        if (TextureGenerator::Generate(name, w, h, pixels)) id = renderer_->CreateTexture(w, h, pixels.data());
        else Log::Error("RenderSystem", Str("unknown generated texture \"", path, "\""));
    } else if (!world_.resources()) {
        Log::Error("RenderSystem", Str("texture ", path, ": no content folders are set"));
    } else if (auto file = world_.resources()->Resolve(path)) {
        try {
            ImageFile::Pixels picture = ImageFile::Decode(world_.resources()->ReadText(path).value_or(""), *file);
            id = renderer_->CreateTexture(picture.width, picture.height, picture.rgba.data());
        } catch (const ContentError& e) {
            Log::Error("RenderSystem", e.what());
        }
    } else {
        Log::Error("RenderSystem", Str("texture ", path, " not found below the content folders"));
    }
    textures_[path] = id;  // failures too, so each is reported once
    return id;
}

// Callers asking for the same name share one Material, so a change made through one of them shows
// on all. A null result is cached too, and the file is then not tried again.
std::shared_ptr<Material> RenderSystem::LoadMaterial(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    std::shared_ptr<Material> material;
    std::string path = MaterialFile::PathFor(name);
    std::optional<std::string> text = world_.resources() ? world_.resources()->ReadText(path) : std::nullopt;
    if (!text) {
        Log::Error("RenderSystem", Str("material ", name, ": ", path, " not found below the content folders"));
    } else {
        try {
            material = std::make_shared<Material>(MaterialFile::Parse(*text, path));
            material->name = name;
        } catch (const ContentError& e) {
            Log::Error("RenderSystem", e.what());
        }
    }
    materials_[name] = material;  // failures too, so each is reported once
    return material;
}

void RenderSystem::ResolveTexture(Material& m) {
    // The path last resolved is kept beside the id, so this costs a string comparison per draw,
    // and assigning a new texturePath takes effect at the next draw. A failed load also counts as
    // resolved.
    if (m.resolvedPath == m.texturePath) return;
    m.texture = LoadTexture(m.texturePath);
    m.resolvedPath = m.texturePath;
}

std::shared_ptr<RenderTexture> RenderSystem::CreateRenderTexture(int width, int height) {
    RenderTargetId target = renderer_->CreateRenderTarget(width, height);
    if (!target) {
        Log::Error("RenderSystem", Str("cannot create a ", width, "x", height, " render texture"));
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>(width, height, target, renderer_->RenderTargetTexture(target));
    // The list holds its own reference, so a caller dropping its pointer does not free the target;
    // that takes ReleaseRenderTexture or the end of this system.
    renderTextures_.push_back(rt);
    return rt;
}

void RenderSystem::ReleaseRenderTexture(const std::shared_ptr<RenderTexture>& texture) {
    auto it = std::find(renderTextures_.begin(), renderTextures_.end(), texture);
    // A null texture, one released before or one from elsewhere is not in the list and is left
    // alone.
    if (it == renderTextures_.end()) return;
    renderer_->DestroyRenderTarget(texture->target());
    texture->MarkReleased();
    renderTextures_.erase(it);
}

// Finds or uploads the mesh a renderer draws, or gives null when there is none to draw. A dynamic
// mesh takes precedence over the built-in name.
const RenderSystem::MeshEntry* RenderSystem::ResolveMesh(MeshRenderer& r) {
    auto entryFor = [&](const Mesh& mesh, MeshEntry& e) {
        std::string error;
        // Id 0 means nothing is uploaded yet, so the mesh is created; otherwise it is updated in
        // place. A failed update resets the id to 0, and the next version of the mesh is then
        // created anew.
        if (e.id == 0) e.id = renderer_->CreateMesh(mesh, error);
        else if (!renderer_->UpdateMesh(e.id, mesh, error)) e.id = 0;
        if (e.id == 0) {
            std::string key = Str(r.gameObject()->name(), "/", mesh.name);
            if (reported_.insert(key).second)
                Log::Error("RenderSystem", Str(r.gameObject()->name(), ": mesh not drawn: ", error));
        }
        e.centre = mesh.boundsCenter();
        e.radius = mesh.boundsRadius();
        // Recorded after a failure as well, so a broken dynamic mesh is tried again only once its
        // version changes, not on each frame.
        e.version = mesh.version();
    };
    if (const std::shared_ptr<Mesh>& dyn = r.dynamicMesh()) {
        MeshEntry& e = dynamicMeshes_[dyn.get()];
        // The map is keyed by bare address, which the allocator may hand out again. The weak
        // source pointer tells whether the entry still belongs to this very mesh.
        if (e.source.lock() != dyn) {
            // A new mesh at an address a dead one used: start over.
            if (e.id) renderer_->DestroyMesh(e.id);
            e = MeshEntry{};
            e.source = dyn;
        }
        // Bounds and GPU data are renewed only when the version differs, so an edit that leaves
        // the version alone is not seen here.
        if (e.version != dyn->version()) {
            dyn->RecalculateBounds();
            entryFor(*dyn, e);
        }
        return e.id ? &e : nullptr;
    }
    auto it = builtInMeshes_.find(r.mesh);
    if (it == builtInMeshes_.end()) {
        MeshEntry e;
        Mesh mesh;
        if (Mesh::BuiltIn(r.mesh, mesh)) entryFor(mesh, e);
        else if (reported_.insert("mesh:" + r.mesh).second)
            Log::Error("RenderSystem", Str(r.gameObject()->name(), ": unknown mesh \"", r.mesh,
                                           "\" (built-in: cube, sphere, capsule, cylinder, cone, plane, quad)"));
        // Unknown names are stored too, with id 0, so the lookup is not repeated and the result
        // below is null.
        it = builtInMeshes_.emplace(r.mesh, e).first;
    }
    return it->second.id ? &it->second : nullptr;
}

// The copy kept here drives draw distances and the particle budget in DrawCamera; the backend gets
// the same record for its own part.
void RenderSystem::SetQuality(const RenderQuality& quality) {
    quality_ = quality;
    renderer_->SetQuality(quality_);
}

// Gives the simplified form of a built-in shape. The level must be 1 or 2, as it indexes a
// two-entry array from 1; both levels are built at the first request for a shape.
const RenderSystem::MeshEntry* RenderSystem::ResolveCoarse(const std::string& shape, int level) {
    auto it = coarseMeshes_.find(shape);
    if (it == coarseMeshes_.end()) {
        std::array<MeshEntry, 2> levels{};
        for (int l = 1; l <= 2; ++l) {
            Mesh mesh;
            std::string error;
            if (!Mesh::BuiltInCoarse(shape, l, mesh)) continue;
            MeshEntry& e = levels[static_cast<size_t>(l - 1)];
            e.id = renderer_->CreateMesh(mesh, error);
            e.centre = mesh.boundsCenter();
            e.radius = mesh.boundsRadius();
        }
        it = coarseMeshes_.emplace(shape, levels).first;
    }
    const MeshEntry& e = it->second[static_cast<size_t>(level - 1)];
    // Null for a shape without this level or one whose upload failed; DrawCamera then keeps the
    // full mesh, so nothing is logged.
    return e.id ? &e : nullptr;
}

// --- drawing ---------------------------------------------------------------------------------

void RenderSystem::CollectLighting(SceneLighting& out) {
    // Starts from the defaults, so a scene without RenderSettings or lights leaves nothing over
    // from an earlier frame.
    out = SceneLighting{};
    if (auto* settings = world_.FindObjectOfType<RenderSettings>()) {
        settings->Apply(out);
        if (out.sky == SkyMode::Texture) out.skyTexture = LoadTexture(settings->skyTexture);
    }
    // The first enabled light becomes the sun and the loop stops there; further lights have no
    // effect.
    for (Light* light : world_.ObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        out.sunEnabled = true;
        out.sunDirection = light->transform().forward();
        out.sunColor = light->color;
        out.sunIntensity = light->intensity;
        out.shadowStrength = light->shadowStrength;
        break;
    }
}

// Saves a batch's two lists for reuse. Clearing keeps their capacity and swapping moves the
// storage without copying, so later views can fill them without allocating. Texture, blend and
// depth are not kept.
void RenderSystem::Spare(DynamicBatch& batch) {
    batch.vertices.clear();
    batch.indices.clear();
    spareBatches_.emplace_back();
    std::swap(spareBatches_.back().vertices, batch.vertices);
    std::swap(spareBatches_.back().indices, batch.indices);
}

void RenderSystem::RecycleBatches() {
    for (DynamicBatch& b : dynamics_) Spare(b);
    dynamics_.clear();
}

// Prepares and submits one view: viewport and effects, then culled mesh items, then effect
// batches. A released target or an empty viewport ends it before any drawing.
void RenderSystem::DrawCamera(Camera& cam, const SceneLighting& lighting) {
    RenderView v;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    const Transform& ct = cam.transform();
    v.cameraPosition = ct.position();
    if (const auto& rt = cam.targetTexture()) {
        if (!rt->target()) return;  // released
        v.target = rt->target();
    }
    int tw = cam.targetWidth(), th = cam.targetHeight();
    // Both edges are rounded and the size is their difference, so neighbouring views meet without
    // a gap or overlap. On a 1281 pixel target, halves starting at 0 and 0.5 get pixels 0 to 641
    // and 641 to 1281, widths 641 and 640.
    auto px = [](float f, int size) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * static_cast<float>(size))); };
    v.viewport[0] = px(cam.rectX, tw);
    v.viewport[1] = px(cam.rectY, th);
    v.viewport[2] = std::max(0, px(cam.rectX + cam.rectWidth, tw) - v.viewport[0]);
    v.viewport[3] = std::max(0, px(cam.rectY + cam.rectHeight, th) - v.viewport[1]);
    if (v.viewport[2] == 0 || v.viewport[3] == 0) return;
    cam.ParseClearFlags(v.clear);
    v.clearColor = cam.backgroundColor;
    v.lighting = lighting;
    v.time = static_cast<float>(world_.time().time());
    // Effects add to the view's settings in component order; disabled ones and those awaiting
    // destruction are passed over.
    for (auto& c : cam.gameObject()->components())
        if (auto* effect = dynamic_cast<ScreenEffect*>(c.get()); effect && !c->isDestroyPending() && effect->enabled())
            effect->Contribute(v.post);

    // Built from projection times view, so its tests take world-space centres.
    Frustum frustum = Frustum::FromMatrix(v.projection * v.view);
    Vector3 forward = ct.forward(), right = ct.right(), up = ct.up();
    uint32_t mask = static_cast<uint32_t>(cam.cullingMask);
    auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - v.cameraPosition, forward); };
    auto tooFar = [&](int layer, const Vector3& p) {
        float limit = quality_.CapDistance(layer, cam.LayerCullDistance(layer));
        if (limit <= 0.0f) return false;
        // The two measures differ off to the side: a point 300 m ahead and 400 m to the right has
        // depth 300 but distance 500, so a limit of 400 hides it only in the spherical case.
        float d = cam.layerCullSpherical ? Vector3::Distance(p, v.cameraPosition) : depthOf(p);
        return d > limit;
    };
    // Screen pixels per metre of radius at unit depth (perspective) or at any depth (orthographic).
    const bool perspective = v.projection(3, 3) == 0.0f;
    const float pixelsPerMetre = v.projection(1, 1) * static_cast<float>(v.viewport[3]) * 0.5f;
    Matrix4x4 lightMatrix;
    const bool shadowBox = renderer_->ShadowCasterBox(v, lightMatrix);
    // Means something only when shadowBox is true, which the caster test below checks first.
    const Frustum casterBox = Frustum::FromMatrix(lightMatrix);
    int culled = 0;
    items_.clear();
    for (MeshRenderer* r : meshRenderers_) {
        SceneObject* o = r->gameObject();
        int layer = o->layer();
        // Layers have to be 0 to 31, one bit each in the mask. Objects the mask hides are dropped
        // here, before the shadow test, so they cast no shadow in this view either.
        if (!((mask >> layer) & 1u)) {
            ++culled;
            continue;
        }
        const MeshEntry* mesh = ResolveMesh(*r);
        if (!mesh) continue;
        const Matrix4x4& model = o->transform().localToWorldMatrix();
        Vector3 centre = model.MultiplyPoint3x4(mesh->centre);
        float scale = 0.0f;
        // The longest axis of the model matrix scales the bounding sphere, so uneven scaling
        // cannot make it too small. For scales 1, 2 and 3 the largest square is 9 and the radius
        // grows by 3; comparing squares leaves a single root to take.
        for (int c = 0; c < 3; ++c)
            scale = std::max(scale, Vector3{model.m[c * 4], model.m[c * 4 + 1], model.m[c * 4 + 2]}.sqrMagnitude());
        float radius = mesh->radius * std::sqrt(scale);
        bool casterOnly = false;
        if (tooFar(layer, centre) || !frustum.IntersectsSphere(centre, radius)) {
            // Counted even if the object is kept below as a shadow caster.
            ++culled;
            // Out of sight, but its shadow may fall into view.
            if (!shadowBox || tooFar(layer, centre) || r->sharedMaterial().transparent() ||
                !casterBox.IntersectsSphere(centre, radius))
                continue;
            casterOnly = true;
        }
        // The constness is cast away because ResolveTexture stores the loaded id in the shared
        // material itself, so renderers sharing it load the picture once.
        Material& material = const_cast<Material&>(r->sharedMaterial());
        ResolveTexture(material);
        DrawItem item;
        item.mesh = mesh->id;
        // Stays the full mesh's id even when a coarse mesh replaces item.mesh below, so it does
        // not change with the detail level.
        item.shape = mesh->id;
        float depth = depthOf(centre);
        // Only built-in shapes have coarse forms. Requiring the whole sphere in front of the
        // camera also keeps the division below away from zero and negative depths.
        if (!r->dynamicMesh() && depth > radius) {
            // With projection(1, 1) at 1 and a 1080 pixel high view, pixelsPerMetre is 540; a
            // radius of 0.5 m at depth 50 covers 5.4 pixels and gets level 2.
            float pixelRadius = radius * pixelsPerMetre / (perspective ? depth : 1.0f);
            if (int level = DetailLevel(pixelRadius))
                if (const MeshEntry* coarse = ResolveCoarse(r->mesh, level)) item.mesh = coarse->id;
        }
        item.material = &material;
        item.model = model;
        item.color = material.color;
        item.emission = material.emission;
        item.viewDepth = depth;
        item.centre = centre;
        item.radius = radius;
        // Dynamic meshes count as moving however long they hold still, since their shape may
        // change without the pose changing.
        item.moving = r->dynamicMesh() != nullptr || r->stillFrames_ < kSettleFrames;
        item.casterOnly = casterOnly;
        // The renderer's address, as a number, tells apart items that share mesh and material.
        item.source = reinterpret_cast<uintptr_t>(r);
        items_.push_back(item);
    }

    // The previous view's batches must be emptied before this view adds its own, and their lists
    // become the spares lent out below.
    RecycleBatches();
    auto effectBatch = [&](SceneObject* o, const std::string& texture, const std::string& blend) -> DynamicBatch* {
        // Effects are tested by layer and by their object's position only, not against the
        // frustum. The returned pointer is for immediate use, as adding another batch may move it.
        if (!((mask >> o->layer()) & 1u) || tooFar(o->layer(), o->transform().position())) return nullptr;
        DynamicBatch& b = dynamics_.emplace_back();
        // A batch of an earlier view lends its lists' room.
        if (!spareBatches_.empty()) {
            std::swap(b.vertices, spareBatches_.back().vertices);
            std::swap(b.indices, spareBatches_.back().indices);
            spareBatches_.pop_back();
        }
        b.texture = LoadTexture(texture);
        // The result is ignored on purpose of the fallback: unknown text draws with Alpha.
        ParseEffectBlend(blend, b.blend);
        b.viewDepth = depthOf(o->transform().position());
        return &b;
    };
    // The budget covers every system of the view; systems met first keep their particles.
    size_t particlesLeft = quality_.particleBudget < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(quality_.particleBudget);
    for (ParticleSystem* ps : world_.ObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled() || ps->particleCount() == 0 || particlesLeft == 0) continue;
        if (DynamicBatch* b = effectBatch(ps->gameObject(), ps->texture, ps->blend)) {
            // BuildGeometry must respect the limit it is given, because the unsigned subtraction
            // below would wrap round if it built more.
            ps->BuildGeometry(right, up, *b, particlesLeft);
            // Each particle is four vertices: with a budget of 400, a first system that builds
            // 1200 vertices used 300 and leaves 100. Without a limit the count stays at its
            // maximum.
            if (quality_.particleBudget >= 0) particlesLeft -= b->vertices.size() / 4;
        }
    }
    // Trails and lines do not draw on the particle budget.
    for (TrailRenderer* tr : world_.ObjectsOfType<TrailRenderer>()) {
        if (!tr->enabled()) continue;
        if (DynamicBatch* b = effectBatch(tr->gameObject(), tr->texture, tr->blend)) tr->BuildGeometry(v.cameraPosition, *b);
    }
    for (LineRenderer* lr : world_.ObjectsOfType<LineRenderer>()) {
        if (!lr->enabled()) continue;
        if (DynamicBatch* b = effectBatch(lr->gameObject(), lr->texture, lr->blend)) lr->BuildGeometry(v.cameraPosition, *b);
    }
    // Empty batches go back to the spares with whatever room they have.
    size_t kept = 0;
    for (size_t i = 0; i < dynamics_.size(); ++i) {
        if (dynamics_[i].indices.empty()) {
            Spare(dynamics_[i]);
            continue;
        }
        // Moves kept batches forward in their order. With batches A, empty, C, the empty one is
        // spared, C swaps into slot 1, and the resize to 2 drops the emptied one.
        if (kept != i) std::swap(dynamics_[kept], dynamics_[i]);
        ++kept;
    }
    dynamics_.resize(kept);

    // The items point into shared materials and both lists are refilled by the next view, so they
    // hold good only for this call.
    renderer_->DrawView(v, items_, dynamics_);
    // Added up over the frame's views: an object culled by two cameras counts twice.
    renderer_->mutableStats().culled += culled;
}

// Draws the whole frame but does not present it, which lets WriteScreenshot use it too. Lighting
// and the renderer list are gathered once and shared by the views.
void RenderSystem::DrawFrame() {
    renderer_->BeginFrame();
    SceneLighting lighting;
    CollectLighting(lighting);
    meshRenderers_.clear();
    for (MeshRenderer* r : world_.ObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        meshRenderers_.push_back(r);
        // Stillness is counted here, once per drawn frame, so several cameras do not speed it up.
        // A changed pose resets the count; after 30 further frames without a change DrawCamera
        // stops marking the object as moving.
        uint32_t pose = r->transform().version();
        if (pose != r->seenPoseVersion_) {
            r->seenPoseVersion_ = pose;
            r->stillFrames_ = 0;
        } else if (r->stillFrames_ < kSettleFrames) {
            ++r->stillFrames_;
        }
    }
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    // Picks the frames for low-rate pictures: with renderInterval 3, one already drawn is renewed
    // when the count divides by 3, as at 3, 6 and 9. Cameras without a texture ignore the
    // interval.
    const uint64_t frame = world_.time().frameCount();
    // Under an opaque full-screen cover no view shows, not even a map picture the UI holds; the
    // white flash over the menu's first frame would otherwise pay for the whole city (and, on a
    // software renderer, for compiling every program it needs) to show none of it.
    const bool covered = renderer_->uiCoversScreen();
    for (Camera* c : world_.ObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        const auto& texture = c->targetTexture();
        if (covered) {
            if (texture) texture->MarkStale();
            continue;
        }
        // A picture drawn at a lower rate keeps its last frame; the first frame always draws.
        if (texture && c->renderInterval > 1 && texture->drawn() && frame % static_cast<uint64_t>(c->renderInterval) != 0)
            continue;
        if (texture) texture->MarkDrawn();
        cameras.push_back(c);
    }
    // Render-texture cameras first, so a map shown by the UI is of this frame; then by depth.
    // A stable insertion sort of the few cameras (the library's stable sort would allocate).
    auto before = [](Camera* a, Camera* b) {
        bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    };
    // Only a strictly earlier camera moves forward, so equal ones keep the order the world lists
    // them in. A depth 1 camera, a texture camera and a depth 0 camera end up as texture, 0, 1.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
    for (Camera* c : cameras) DrawCamera(*c, lighting);
    renderer_->EndFrame();
}

void RenderSystem::OnRender(World&) {
    // The null backend shows nothing, so preparing its frame is pure cost (most of a headless
    // run's time in the city). Cameras compute their own matrices; DrawFrame still draws on demand.
    if (!drawsPixels_) return;
    DrawFrame();
    renderer_->Present();
}

// Draws a fresh frame and reads it back without presenting it. This works outside OnRender, and on
// the null backend it ends with the error below and false.
bool RenderSystem::WriteScreenshot(const std::string& path) {
    if (!Camera::main(world_))
        Log::Warning("RenderSystem", "screenshot of a scene without an enabled camera: only the UI is in it");
    DrawFrame();
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = renderer_->ReadPixels(w, h);
    if (pixels.empty()) {
        Log::Error("RenderSystem", Str("no screenshot: the ", renderer_->backendName(), " renderer draws no pixels"));
        return false;
    }
    std::string error;
    if (!WritePng(path, w, h, pixels, error)) {
        Log::Error("RenderSystem", error);
        return false;
    }
    Log::Info("RenderSystem", Str("screenshot ", w, "x", h, " written to ", path));
    return true;
}

bool RenderSystem::WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                            std::string& error) {
    // The PNG writer gets only a pointer and sizes, so a short buffer would be read past its end.
    // The product is formed in size_t to avoid int overflow; 1920 by 1080 needs 8294400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = Str("cannot write ", path, ": picture size ", width, "x", height, " does not match its pixels");
        return false;
    }
    // The last argument is the row stride in bytes: rows are packed, four bytes a pixel. A zero
    // return means the file was not written.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = Str("cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace rv
