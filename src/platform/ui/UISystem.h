#pragma once
// The UI facility of a world: lays out every canvas, hands pointer and navigation events to the
// event system in the input phase, and in the render phase turns the visible elements into quads
// for the renderer. Layout, hit testing and events need no renderer (headless runs).
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/UIQuad.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UIRect.h"

namespace rv {

class Renderer;
class RectTransform;
class UIGraphic;
class PointerHandler;
class Selectable;
class SceneObject;
class EventSystem;
class Canvas;

class UISystem : public WorldSystem {
public:
    UISystem();
    ~UISystem() override;

    // The renderer to draw with; null draws nothing. The owner must detach it before destroying it.
    void SetRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    // Changes whenever the renderer does (textures of an older one are gone).
    uint64_t rendererGeneration() const { return rendererGeneration_; }
    // Window size used without a renderer (headless); the renderer's own size wins otherwise.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    Vector2 screenSize() const;

    SpriteLibrary& sprites() { return sprites_; }
    FontLibrary& fonts() { return fonts_; }
    // Headless runs show nothing: texts are laid out (sizes, lines, positions) but their glyphs
    // are not drawn into textures, which stand in as blank records of the right size.
    bool drawsGlyphs() const { return drawsGlyphs_; }
    void SetDrawsGlyphs(bool draws) { drawsGlyphs_ = draws; }

    // Lays out every active canvas and rebuilds the draw list (draw order, clipping).
    void UpdateLayout(World& world);
    // Graphics under a window point, topmost first (raycast targets only, clipping respected).
    std::vector<UIGraphic*> RaycastAll(Vector2 point) const;
    // The handler that gets a pointer's events at a point: the nearest at or above the topmost hit.
    PointerHandler* HandlerAt(Vector2 point) const;
    // The nearest handler at or above an object that takes drags and scrolls.
    static PointerHandler* DragHandlerFor(SceneObject* object);
    // Interactable-or-not selectables of the last layout, in draw order.
    std::vector<Selectable*> Selectables() const;
    // The event system in use (the first active one), or null.
    EventSystem* eventSystem(World& world) const;
    // This frame's quads, in draw order (lays out first); valid until the next call.
    const std::vector<UIQuad>& BuildQuads(World& world);

    void OnFrameBegin(World& world) override;
    void OnRender(World& world) override;

private:
    bool drawsGlyphs_ = true;
    struct DrawItem {
        Ref<UIGraphic> graphic;
        RectTransform* rect = nullptr;  // valid for the frame it was laid out in
        bool clipped = false;
        UIRect clip;
    };
    void Walk(SceneObject* object, const UIRect& parentRect, const struct Affine2D& parentToWindow, float parentScale,
              bool clipped, const UIRect& clip);
    Renderer* FindRenderer(World& world);

    Renderer* renderer_ = nullptr;
    bool explicitRenderer_ = false;
    uint64_t rendererGeneration_ = 1;
    Vector2 screenSize_{1280.0f, 720.0f};
    SpriteLibrary sprites_;
    FontLibrary fonts_;
    std::vector<DrawItem> drawList_;
    std::vector<Ref<Selectable>> selectables_;
    // Lists filled every frame, kept for their room.
    std::vector<UIQuad> quads_;
    std::vector<Canvas*> canvasScratch_, rootScratch_;
};

}  // namespace rv
