#pragma once
// A map icon: keeps over its object's horizontal position (unless the object never moves) and
// goes when its object is gone.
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

    static void DescribeFields(FieldTable& f);
    void Update() override;
};

}  // namespace rv
