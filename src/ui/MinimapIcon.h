#pragma once
// One pointer at the minimap's edge: turned towards its object and shown only while the object
// lies beyond the minimap's reach; or, sticking north, always turned to the north.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class Image;
class Minimap;
class SceneObject;

class MinimapIcon : public Component {
public:
    Ref<Minimap> minimap;
    Ref<SceneObject> itemTransform;
    Ref<SceneObject> mapTargetTransform;
    Ref<Image> image;
    bool stickNorth = false;
    float itemDistance = 0.0f;
    float itemAngle = 0.0f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
};

}  // namespace rv
