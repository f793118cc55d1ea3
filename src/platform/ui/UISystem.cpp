/*
 * Runs the UI of a world each frame: lays out the canvases, feeds pointer input to the event
 * system and submits quads to the renderer. Walk goes down each root canvas and fills drawList_ in
 * paint order and selectables_ alongside it. BuildQuads reads the draw list forwards, and
 * RaycastAll reads it backwards so the topmost element comes first. Hit tests therefore answer for
 * the last UpdateLayout. Each change of renderer raises rendererGeneration_, which tells texture
 * holders that their ids are out of date.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/app/EngineConfig.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::SetRenderer(Renderer* renderer) {
    // Set before the early return, so passing the renderer already in use still pins it. Passing
    // null hands the choice back to FindRenderer.
    explicitRenderer_ = renderer != nullptr;
    if (renderer == renderer_) return;
    sprites_.SetRenderer(renderer);
    renderer_ = renderer;
    ++rendererGeneration_;
}

Renderer* UISystem::FindRenderer(World& world) {
    if (explicitRenderer_) return renderer_;
    RenderSystem* render = world.GetSystem<RenderSystem>();
    Renderer* current = render ? &render->renderer() : nullptr;
    if (current != renderer_) {
        // A renderer that went away took its textures with it; a new one needs its own.
        sprites_.ForgetTextures();
        sprites_.SetRenderer(current);
        renderer_ = current;
        ++rendererGeneration_;
    }
    return renderer_;
}

Vector2 UISystem::screenSize() const {
    // A renderer that does not report a usable size yet falls back to the size given by
    // SetScreenSize.
    if (renderer_ && renderer_->screenWidth() > 0 && renderer_->screenHeight() > 0)
        return {float(renderer_->screenWidth()), float(renderer_->screenHeight())};
    return screenSize_;
}

void UISystem::Walk(SceneObject* o, const UIRect& parentRect, const Affine2D& parentToWindow, float parentScale,
                    bool clipped, const UIRect& clip) {
    // An inactive object ends the walk for everything below it too.
    if (!o->activeInHierarchy()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) return;  // objects without a rectangle (and what hangs below them) are not UI
    // Comes before the children, which are laid out from this rectangle, transform and scale.
    rt->ComputeLayout(parentRect, parentToWindow, parentScale);
    for (auto& c : o->components()) {
        auto* s = ComponentCast<Selectable>(c.get());
        if (!s || c->isDestroyPending()) continue;
        // Done during the walk so the tint is in place before BuildQuads asks the graphics for
        // their quads.
        s->ApplyTint();
        selectables_.emplace_back(s);
    }
    // Added before the children, so they paint over it. It gets the clip from above, so a scroll
    // view's own background is not cut by its own view.
    if (UIGraphic* g = o->GetComponent<UIGraphic>(); g && g->enabled()) drawList_.push_back({Ref<UIGraphic>(g), rt, clipped, clip});
    UIRect childClip = clip;
    bool childClipped = clipped;
    if (ScrollView* sv = o->GetComponent<ScrollView>(); sv && sv->enabled()) {
        // The offset is applied before the children are walked, so they are laid out already
        // scrolled.
        sv->ApplyOffset(*rt);
        UIRect view = rt->WindowBounds();
        // Nested views narrow each other: a clip spanning x 0 to 100 and a view spanning 50 to 150
        // leave 50 to 100.
        childClip = clipped ? UIRect::Intersect(clip, view) : view;
        childClipped = true;
    }
    for (Transform* child : o->transform().children())
        Walk(child->gameObject(), rt->rect(), rt->toWindow(), rt->windowScale(), childClipped, childClip);
}

void UISystem::UpdateLayout(World& world) {
    drawList_.clear();
    selectables_.clear();
    // Laid out twice a frame: the lists keep their room, and the few roots are sorted in place
    // (stable: equal orders keep creation order) where a library stable sort would allocate.
    std::vector<Canvas*>& roots = rootScratch_;
    roots.clear();
    world.FindObjectsOfType(canvasScratch_);
    for (Canvas* c : canvasScratch_) {
        if (!c->enabled()) continue;
        Transform* parent = c->transform().parent();
        // A canvas below another is reached by the outer one's walk; as a root too it would be
        // laid out and drawn twice.
        bool nested = parent && parent->gameObject()->GetComponentInParent<Canvas>();
        if (!nested) roots.push_back(c);
    }
    // The strict comparison keeps equal orders in place: 2, 0, 2, 1 becomes 0, 1, 2, 2 with the
    // first 2 still ahead.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortOrder < roots[j - 1]->sortOrder; --j) std::swap(roots[j], roots[j - 1]);
    Vector2 screen = screenSize();
    for (Canvas* canvas : roots) {
        float scale = canvas->ScaleFactorFor(screen);
        canvas->SetScaleFactor(scale);
        SceneObject* o = canvas->gameObject();
        RectTransform* rt = o->GetComponent<RectTransform>();
        // Walk skips objects without a rectangle, so a bare canvas would show nothing.
        if (!rt) {
            rt = o->AddComponent<RectTransform>();
            rt->Stretch();
        }
        // The canvas fills the window in canvas units; a stretched root rectangle reproduces it.
        rt->Stretch();
        Affine2D toWindow = Affine2D::Scale({scale, scale});
        // A window 1920 wide at scale 2 is 960 canvas units wide, and toWindow scales that back to
        // 1920. The scale must not be zero.
        UIRect full{0, 0, screen.x / scale, screen.y / scale};
        // Stretch plus zero offsets gives the full rectangle; the canvas's own scale and roll do not apply.
        Walk(o, full, toWindow, scale, false, {});
    }
}

std::vector<UIGraphic*> UISystem::RaycastAll(Vector2 point) const {
    std::vector<UIGraphic*> hits;
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        UIGraphic* g = it->graphic.get();
        // Checked again here because a graphic may have been destroyed or switched off since the
        // layout.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        // The clip is in window coordinates like the point, so parts scrolled out of view take no
        // hits.
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (it->rect->ContainsWindowPoint(point)) hits.push_back(g);
    }
    return hits;
}

PointerHandler* UISystem::HandlerAt(Vector2 point) const {
    std::vector<UIGraphic*> hits = RaycastAll(point);
    if (hits.empty()) return nullptr;
    // The topmost element takes the pointer even when nothing above it handles events (panels block).
    for (Transform* t = &hits.front()->transform(); t; t = t->parent())
        for (PointerHandler* h : t->gameObject()->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) return h;
    return nullptr;
}

// Handlers that do not want drags are passed over, so a drag begun on one can reach a container
// above it. A null object gives null.
PointerHandler* UISystem::DragHandlerFor(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (PointerHandler* h : t->gameObject()->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && h->WantsDrag()) return h;
    return nullptr;
}

std::vector<Selectable*> UISystem::Selectables() const {
    std::vector<Selectable*> out;
    // The list dates from the last layout, so entries destroyed or disabled since then are left
    // out.
    for (const Ref<Selectable>& s : selectables_)
        if (Selectable* p = s.get(); p && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

EventSystem* UISystem::eventSystem(World& world) const {
    return world.FindObjectOfType<EventSystem>([](EventSystem* e) { return e->enabled(); });
}

const std::vector<UIQuad>& UISystem::BuildQuads(World& world) {
    // Laid out again because events and other code may have changed the UI since the frame began.
    UpdateLayout(world);
    std::vector<UIQuad>& quads = quads_;
    quads.clear();
    // Only a starting guess: an outlined text adds two quads, and the vector grows when needed.
    quads.reserve(drawList_.size() + 8);
    for (const DrawItem& item : drawList_) {
        UIGraphic* g = item.graphic.get();
        if (!g) continue;
        // Emit appends to the shared list, so the clip is stamped only on quads from this index
        // on.
        size_t first = quads.size();
        g->Emit(*this, *item.rect, quads);
        if (!item.clipped) continue;
        for (size_t i = first; i < quads.size(); ++i) {
            quads[i].clipped = true;
            quads[i].clipRect[0] = item.clip.x;
            quads[i].clipRect[1] = item.clip.y;
            quads[i].clipRect[2] = item.clip.width;
            quads[i].clipRect[3] = item.clip.height;
        }
    }
    // The returned list is reused, so its contents last only until the next call.
    return quads;
}

void UISystem::OnFrameBegin(World& world) {
    // The renderer comes first because the layout takes the screen size from it, and the layout
    // precedes Process so pointers are tested against current rectangles.
    FindRenderer(world);
    UpdateLayout(world);
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    if (EventSystem* events = eventSystem(world))
        events->Process(*this, input->raw(), input->input(), world.time().realtimeSinceStartup());
    // Pointer events and their virtual-button presses are in: edges from here on show next frame.
    input->input().CloseWindow();
}

void UISystem::OnRender(World& world) {
    // Looked up again in case the renderer changed during the frame; without one no quads are
    // built.
    if (Renderer* r = FindRenderer(world)) r->SubmitUI(BuildQuads(world));
}

RV_SYSTEM_KIND(UISystem, SystemOrder::UI, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* ui = world.AddSystem<UISystem>();
    ui->SetScreenSize({float(config.width), float(config.height)});
    // A headless run still lays out text but renders no glyph pixels.
    ui->SetDrawsGlyphs(!config.headless);
    ui->sprites().SetResources(config.resources);
    return ui;
});

}  // namespace rv
