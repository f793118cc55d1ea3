/*
 * Renders a top-down view of the level into a texture and places flat icons over the objects
 * registered with it. Awake gathers the child objects and sets up the camera, Start fits the city
 * picture, and LateUpdate moves the camera and then picks which mission targets are marked.
 * CreateMapIcon adds mission targets to the list that this choice draws from, and the result is
 * read through IsMarked and nearestTarget. Minimap pointers requested before a minimap is attached
 * wait in a queue that AttachMinimap hands over.
 */
#include "ui/Map.h"

#include "core/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/DamageEntries.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progress/ShopItemManager.h"
#include "ui/MapIcon.h"
#include "ui/MissionTargets.h"
#include "ui/Minimap.h"

namespace rv {

namespace {
constexpr const char* kDefaultIcon = "2D/MapIconTarget_Prefab";
// With this shop item hidden packages show on the map and the minimap.
constexpr const char* kPackageFinder = "ShopItem11";

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Asked of the vehicles when they are part of the build; otherwise their layer tells.
bool IsVehicle(SceneObject& anObject) {
    if (DamageEntries::vehicles) return DamageEntries::IsVehicle(anObject);
    return anObject.layer() == GameLayers::Vehicles;
}

SceneObject* Child(SceneObject& parent, const char* name) {
    Transform* found = parent.transform().Find(name);
    return found ? found->gameObject() : nullptr;
}
}  // namespace

void Map::DescribeFields(FieldTable& f) {
    f.Add("cameraHeight", &Map::cameraHeight).Add("textureSize", &Map::textureSize).Add("mapAreaName", &Map::mapAreaName);
}

Map* Map::Current() { return Scripts::map.As<Map>().get(); }

void Map::Awake() {
    Scripts::map = Ref<Component>(this);
    mapLayer = Layers::NameToLayer("Map");
    if (mapLayer < 0) {
        Log::Error("Map", "There is no layer \"Map\"; the map uses layer 21.");
        mapLayer = GameLayers::Map;
    }
    gameObject()->SetLayerRecursively(mapLayer);

    // A missing child is only warned about; the later code that uses the plane, camera or icon
    // parent tests the reference first and skips its own part.
    mapPlaneTransform = Child(*gameObject(), "MapPlane");
    if (!mapPlaneTransform) Log::Warning("Map", "Plane not found!");
    mapCameraTransform = Child(*gameObject(), "MapCamera");
    if (!mapCameraTransform) {
        Log::Warning("Map", "CameraTransform not found!");
    } else {
        mapCamera = mapCameraTransform->GetComponent<Camera>();
        if (!mapCamera) Log::Warning("Map", "Camera component not found!");
    }
    mapIconsTransform = Child(*gameObject(), "MapIcons");
    if (!mapIconsTransform) Log::Warning("Map", "Icons not found!");
    mapIconDefault = Loader::FindTemplate(world(), kDefaultIcon);
    if (!mapIconDefault) Log::Warning("Map", "Could not load MapIconDefault_Prefab!");
    mapIconDepth = 0.0f;

    if (Camera* camera = mapCamera.get()) {
        camera->orthographic = true;
        camera->orthographicSize = mapCameraSize;
        // Only the map layer is drawn, which is why this object and every new icon are moved to it
        // together with their children.
        camera->cullingMask = static_cast<int>(LayerBit(mapLayer));
        // With the default height of 150 the far plane lies at 250, so a picture at the map's own
        // height, 150 below the camera, is well within range.
        camera->farClipPlane = cameraHeight + kMaxIconDepth;
        // The minimap is small and moves slowly: twenty pictures a second are plenty.
        camera->renderInterval = 3;
        // Without a render texture the camera would draw over the player's view.
        RenderSystem* render = world().GetSystem<RenderSystem>();
        renderTexture_ = render ? render->CreateRenderTexture(textureSize, textureSize) : nullptr;
        if (renderTexture_) camera->SetTargetTexture(renderTexture_);
        else camera->SetEnabled(false);
    }
}

void Map::Start() {
    missionTarget = MissionManager::missionData.target;
    FitPlaneToArea();
}

void Map::OnDestroy() {
    // The texture goes back through the render system if that still exists; the map's own
    // reference is dropped either way.
    if (renderTexture_)
        if (RenderSystem* render = world().GetSystem<RenderSystem>()) render->ReleaseRenderTexture(renderTexture_);
    renderTexture_.reset();
    // Another map may have taken the slot by now, and its registration must stay.
    if (Scripts::map == this) Scripts::map.reset();
}

// The city picture covers the rectangle of the city's map marker (centre and x/z size).
void Map::FitPlaneToArea() {
    // An empty area name turns the fitting off, and the plane keeps its place from the scene.
    if (!mapPlaneTransform || mapAreaName.empty()) return;
    SceneObject* city = world().Find("City");
    Transform* area = city ? city->transform().FindDeep(mapAreaName) : nullptr;
    if (!area) {
        Log::Warning("Map", Str("No \"", mapAreaName, "\" marker in the city; the map picture stays where it is."));
        return;
    }
    Transform& plane = mapPlaneTransform->transform();
    Vector3 centre = area->position();
    Vector3 size = area->lossyScale();
    // Only x and z come from the marker. The height is the map's own, the same level the camera
    // height is measured from.
    plane.SetPosition({centre.x, transform().position().y, centre.z});
    // The built-in plane is 10 m a side.
    plane.SetLocalScale({size.x / 10.0f, 1.0f, size.z / 10.0f});
}

void Map::LateUpdate() {
    // Has to run first: it sets the followed object from which the target distances are measured.
    FollowTarget();
    UpdateMarkedTargets();
}

void Map::UpdateMarkedTargets() {
    // Drops targets that no longer exist, so the raw pointers collected below are not null.
    std::erase_if(targetObjects_, [](const Ref<SceneObject>& o) { return !o; });
    markedTargets_.clear();
    const int32_t left = MissionManager::missionData.targetsLeft;
    // The old marks are already cleared here, so with no targets left to hit, or no hero to
    // measure from, nothing stays marked.
    if (left <= 0 || !mapTargetTransform) return;
    std::vector<SceneObject*>& candidates = candidateScratch_;
    candidates.clear();
    for (const Ref<SceneObject>& o : targetObjects_) candidates.push_back(o.get());
    // The mission's remaining count caps the result: with 3 left and 8 living targets, the three
    // nearest are marked, nearest first.
    MissionTargets::Nearest(candidates, mapTargetTransform->transform().position(), size_t(left), rankedScratch_,
                            nearestScratch_);
    // Stored as references because a marked object can be destroyed before the next marking.
    for (SceneObject* o : nearestScratch_) markedTargets_.emplace_back(o);
}

bool Map::IsMarked(const SceneObject* anObject) const {
    for (const Ref<SceneObject>& o : markedTargets_)
        if (o.get() == anObject) return true;
    return false;
}

// Also null when the nearest target has gone since the last marking, so callers must test it even
// while the list has entries.
SceneObject* Map::nearestTarget() const { return markedTargets_.empty() ? nullptr : markedTargets_.front().get(); }

void Map::FollowTarget() {
    auto* hero = Ravozi::Current();
    if (!hero) {
        // Without a followed object UpdateMarkedTargets clears its marks; the camera stays where
        // it last was.
        mapTargetTransform.reset();
        // Said once, and only while the map never had a hero: once he has been followed, his
        // going (death, the end of the level) is no fault.
        if (!reportedNoHero_ && !followedHero_) Log::Warning("Map", "Could not find Ravozi in Scripts!");
        reportedNoHero_ = true;
        return;
    }
    followedHero_ = true;
    // The flag alone is not enough: the followed object is dereferenced below, so without a
    // vehicle reference the hero himself is followed.
    const bool inVehicle = hero->vehicleData.isInVehicle && hero->vehicleData.vehicle;
    mapTargetTransform = inVehicle ? hero->vehicleData.vehicle : Ref<SceneObject>(hero->gameObject());
    // Driving doubles the view size from 70 to 140, so twice the distance fits in each direction.
    mapCameraSize = inVehicle ? kVehicleCameraSize : kFootCameraSize;
    // The followed object is set by now, so targets are still marked when the map has no camera.
    if (!mapCameraTransform) return;
    if (Camera* camera = mapCamera.get()) camera->orthographicSize = mapCameraSize;
    const Transform& followed = mapTargetTransform->transform();
    // Only x and z are used; the height comes from the map object, so a jump or a slope does not
    // change the picture.
    Vector3 at = followed.position();
    // Straight down, the top of the picture where the followed object heads.
    mapCameraTransform->transform().SetPositionAndRotation({at.x, transform().position().y + cameraHeight, at.z},
                                                           Quaternion::Euler(90.0f, followed.eulerAngles().y, 0.0f));
}

std::string Map::IconName(const std::string& aType, const std::string& aMissionTarget, bool anIsVehicle,
                          bool aHiddenPackagesShown) {
    const std::string& t = aType;
    const std::string& target = aMissionTarget;
    std::string name = t;
    // Group targets match by part of the type name. With target "Traffic", "TrafficCar" becomes
    // "Target" while "TrafficLight" keeps its own name; with "Unit", any vehicle matches. The
    // hidden-package test comes afterwards and overrides this result.
    if (t == target || (target == "Enemy" && Contains(t, "Enemy")) || (target == "Building" && Contains(t, "Building")) ||
        (target == "Traffic" && Contains(t, "Traffic") && !Contains(t, "Light")) || (target == "Unit" && anIsVehicle))
        name = "Target";
    // Hidden packages are on the map only for owners of the package finder; without it the
    // package's own type must not find its icon either.
    if (Contains(t, "HiddenPackage")) return aHiddenPackagesShown ? "HiddenPackage" : "";
    return name;
}

SceneObject* Map::CreateMapIcon(SceneObject& anObject, const std::string& aType) {
    // Read again here so that the choice does not depend on Start having run.
    missionTarget = MissionManager::missionData.target;
    mapIconName = IconName(aType, missionTarget, IsVehicle(anObject), ShopItemManager::IsBought(kPackageFinder));
    const DicEntry* icons = Data::Shared ? Data::Shared->Find("MapIcons") : nullptr;
    const DicEntry* entry =
        !mapIconName.empty() && icons && icons->type == EntryType::DICT ? icons->d()->Find(mapIconName) : nullptr;
    // A type without an icon entry is an ordinary case, so this returns without a log line.
    if (!entry) return nullptr;
    const Dictionary& icon = *entry->d();
    const std::string prefab = icon.Get("prefab").s();
    const float scale = icon.Get("scale").f();
    const bool pointer = icon.Get("minimapIcon").b();

    std::shared_ptr<const Template> made = Loader::FindTemplate(world(), "2D/" + prefab + "_Prefab");
    if (!made) {
        Log::Warning("Map", Str("Loading BundleAssets/Shared/Prefabs/2D/", prefab, "_Prefab failed!!!"));
        return nullptr;
    }
    if (!mapIconsTransform) {
        Log::Warning("Map", Str("Icons not found! No icon for ", aType, "."));
        return nullptr;
    }
    // Each icon gets its own height so that overlapping ones do not share a level. Heights run
    // from 1 to 99: after 99 the next step reaches the limit of 100 and starts again at 1. The
    // failure returns above come first, so a failed icon uses up no height.
    mapIconDepth += 1.0f;
    if (mapIconDepth >= kMaxIconDepth) mapIconDepth = 1.0f;

    SceneObject* iconObject = made->Instantiate(world(), mapIconsTransform.get());
    iconObject->SetName(aType + "MapIcon");
    iconObject->SetLayerRecursively(mapLayer);
    Vector3 at = anObject.transform().position();
    Transform& placed = iconObject->transform();
    // The height is set relative to the icon parent first; the next line then takes world x and z
    // from the object and keeps the world height this produced.
    placed.SetLocalPosition({0.0f, mapIconDepth, 0.0f});
    placed.SetPosition({at.x, placed.position().y, at.z});
    placed.SetLocalScale({scale, 1.0f, scale});
    auto* follower = iconObject->AddComponent<MapIcon>();
    follower->itemTransform = Ref<SceneObject>(&anObject);
    follower->initialHeight = mapIconDepth;
    follower->missionTarget = mapIconName == "Target";
    // Only objects listed here can be marked, and UpdateMarkedTargets removes them once they are
    // gone.
    if (follower->missionTarget) targetObjects_.emplace_back(&anObject);

    if (pointer) {
        if (Minimap* shown = minimap.get()) shown->CreateMinimapIcon(anObject, mapIconName);
        else pendingPointers_.emplace_back(Ref<SceneObject>(&anObject), mapIconName);
    }
    return iconObject;
}

void Map::AttachMinimap(Minimap& aMinimap) {
    minimap = Ref<Minimap>(&aMinimap);
    std::vector<std::pair<Ref<SceneObject>, std::string>> waiting;
    // The queue is emptied before any pointer is made, so each waiting pointer is handed over
    // once. Objects destroyed while waiting are skipped.
    waiting.swap(pendingPointers_);
    for (auto& [object, name] : waiting)
        if (object) aMinimap.CreateMinimapIcon(*object, name);
}

RV_COMPONENT_KIND(Map);

}  // namespace rv
