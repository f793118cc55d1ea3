/*
 * Joins the HUD's minimap to the level's map and makes the pointers around its edge. Awake, Start
 * and LateUpdate all try the link, as either side may appear first, and the attempt from Start is
 * the one that reports a failure. Once linked, each late update copies the map camera's size,
 * which the pointers read as their reach.
 */
#include "ui/Minimap.h"

#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "ui/Map.h"
#include "ui/MinimapIcon.h"

namespace rv {

void Minimap::DescribeFields(FieldTable& f) {
    f.Add("minimapIconsTransform", &Minimap::minimapIconsTransform)
        .Add("mapView", &Minimap::mapView)
        .Add("minimapViewRadius", &Minimap::minimapViewRadius);
}

void Minimap::Awake() {
    if (!minimapIconsTransform) Log::Warning("Minimap", "MinimapIconsTransform script not assigned!");
    LinkMap(false);
}

// The scene's objects have all woken by now: a map that is still missing is missing.
void Minimap::Start() { LinkMap(true); }

// The map lives in the level and the minimap in the HUD: whichever comes second links them.
bool Minimap::LinkMap(bool aReport) {
    if (map) return true;
    Map* found = Map::Current();
    if (!found) {
        if (aReport && !reportedNoMap_) Log::Warning("Minimap", "Map script not assigned!");
        // Stays true once set, while the quiet attempts leave it alone, so a missing map is warned
        // about once.
        reportedNoMap_ = reportedNoMap_ || aReport;
        return false;
    }
    map = Ref<Map>(found);
    // The link is stored before the map is told, so a call back from there would already find it.
    found->AttachMinimap(*this);
    return true;
}

void Minimap::LateUpdate() {
    if (!LinkMap(false)) return;
    // Overwrites the value from the layout, which therefore counts just until a map is linked.
    minimapViewRadius = map->mapCameraSize;
    // The picture is handed over once, when the view has none yet and the map's texture exists;
    // until then this tries again each frame.
    if (RawImage* view = mapView ? mapView->GetComponent<RawImage>() : nullptr; view && view->texture() == 0 && map->renderTexture())
        view->SetRenderTexture(map->renderTexture());
}

SceneObject* Minimap::CreateMinimapIcon(SceneObject& anObject, const std::string& aType) {
    // A failed search is not repeated, though each later call still logs the warning below.
    if (!minimapIcon && !triedTemplate_) {
        triedTemplate_ = true;
        minimapIcon = Loader::FindTemplate(world(), "2D/MinimapIcon_Prefab");
    }
    if (!minimapIcon) {
        Log::Warning("Minimap", "MinimapIcon_Prefab not loaded!");
        return nullptr;
    }
    if (!minimapIconsTransform) {
        Log::Warning("Minimap", "MinimapIconsTransform script not assigned!");
        return nullptr;
    }
    SceneObject* pointer = minimapIcon->Instantiate(world(), minimapIconsTransform.get());
    pointer->SetName(aType + "MinimapIcon");
    auto* icon = pointer->AddComponent<MinimapIcon>();
    icon->minimap = Ref<Minimap>(this);
    icon->itemTransform = Ref<SceneObject>(&anObject);
    // The comparison is exact: "Target" makes a mission pointer named "TargetMinimapIcon" with
    // sprite "MinimapIconTarget".
    icon->missionTarget = aType == "Target";
    if (Image* image = pointer->GetComponentInChildren<Image>(true)) {
        image->SetSprite(kPointerSheet, "MinimapIcon" + aType);
        icon->image = Ref<Image>(image);
    }
    return pointer;
}

RV_COMPONENT_KIND(Minimap);

}  // namespace rv
