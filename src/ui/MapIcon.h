#pragma once
// A map icon: keeps over its object's horizontal position (unless the object never moves) and
// goes when its object is gone. A mission target's icon shows only while the map marks it.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

class MapIcon : public Component {
public:
    Ref<SceneObject> itemTransform;
    bool staticItem = false;
    float initialHeight = 0.0f;
    bool missionTarget = false;

    static void DescribeFields(FieldTable& f);
    void Update() override;

private:
    void ShowShape(bool aShown);
    bool shapeShown_ = true;
};

}  // namespace rv
