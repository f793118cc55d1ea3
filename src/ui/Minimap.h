#pragma once
// The minimap of the HUD: shows the map camera's picture and, around its edge, a pointer towards
// each marked object that lies beyond the picture's reach (the map camera's size).
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class Map;
class SceneObject;
class Template;

class Minimap : public Component {
public:
    static constexpr const char* kPointerSheet = "Sprites/Vederi2MinimapIcons";

    Ref<Map> map;
    Ref<SceneObject> minimapIconsTransform;
    // The element that shows the map camera's picture (a RawImage).
    Ref<SceneObject> mapView;
    std::shared_ptr<const Template> minimapIcon;
    float minimapViewRadius = 70.0f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // A pointer named type + "MinimapIcon" showing sprite "MinimapIcon" + type; null (logged)
    // without the pointer template or the pointers' holder.
    SceneObject* CreateMinimapIcon(SceneObject& anObject, const std::string& aType);

private:
    bool LinkMap(bool aReport);
    bool reportedNoMap_ = false;
    bool triedTemplate_ = false;
};

}  // namespace rv
