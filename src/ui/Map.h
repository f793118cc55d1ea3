#pragma once
// The in-level map: an orthographic camera above the hero (or his vehicle) that draws only the
// "Map" layer into a render texture (shown by the minimap), the city picture as a plane under
// it, and one flat icon per registered object, chosen by the object's type.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "ui/MissionTargets.h"

namespace rv {

class Camera;
class Dictionary;
class Minimap;
class RenderTexture;
class SceneObject;
class Template;

class Map : public Component {
public:
    static constexpr float kFootCameraSize = 70.0f;
    static constexpr float kVehicleCameraSize = 140.0f;
    static constexpr float kMaxIconDepth = 100.0f;

    int mapLayer = -1;
    Ref<SceneObject> mapTargetTransform;
    Ref<SceneObject> mapPlaneTransform;
    Ref<SceneObject> mapCameraTransform;
    Ref<Camera> mapCamera;
    float mapCameraSize = kFootCameraSize;
    Ref<SceneObject> mapIconsTransform;
    std::shared_ptr<const Template> mapIconDefault;
    float mapIconDepth = 0.0f;
    Ref<Minimap> minimap;
    std::string mapIconName;
    std::string missionTarget;

    // Content: how far above the map plane the camera looks down from, the render texture's
    // side in pixels, and the scene marker whose rectangle the city picture covers.
    float cameraHeight = 150.0f;
    int textureSize = 512;
    std::string mapAreaName = "CityMapArea";

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The map in Scripts.map, or null.
    static Map* Current();

    // An icon for `anObject` by its type; null when the type has no "MapIcons" entry or its
    // template is missing (logged). With "minimapIcon" the minimap also gets an edge pointer.
    SceneObject* CreateMapIcon(SceneObject& anObject, const std::string& aType = "None");
    // The icon name a type gets in the mission with `aMissionTarget` as its target ("" for a
    // hidden package while the package finder is not owned).
    static std::string IconName(const std::string& aType, const std::string& aMissionTarget, bool anIsVehicle,
                                bool aHiddenPackagesShown);
    // The minimap that draws the pointers; pointers asked for before it came are handed over now.
    void AttachMinimap(Minimap& aMinimap);

    const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }

    // Mission targets with a map icon. Of those still living, the nearest ones to the hero, as many
    // as the mission still needs, are marked (nearest first): only they show on the map and the
    // minimap, and the first is the one the marker in the world points at.
    void UpdateMarkedTargets();
    bool IsMarked(const SceneObject* anObject) const;
    SceneObject* nearestTarget() const;
    const std::vector<Ref<SceneObject>>& markedTargets() const { return markedTargets_; }

private:
    void FollowTarget();
    void FitPlaneToArea();
    std::shared_ptr<RenderTexture> renderTexture_;
    // Pointers waiting for the minimap: the object and its icon name.
    std::vector<std::pair<Ref<SceneObject>, std::string>> pendingPointers_;
    std::vector<Ref<SceneObject>> targetObjects_;
    std::vector<Ref<SceneObject>> markedTargets_;
    // Asked every frame: kept for their room.
    std::vector<SceneObject*> candidateScratch_, nearestScratch_;
    std::vector<MissionTargets::Ranked> rankedScratch_;
    bool reportedNoHero_ = false;
    bool followedHero_ = false;
};

}  // namespace rv
