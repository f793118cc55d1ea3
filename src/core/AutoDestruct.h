#pragma once
// Destroys its object `time` seconds (game time) after the object starts; 2 s when `time` is 0.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class AutoDestruct : public Component {
public:
    float time = 0.0f;
    static void DescribeFields(FieldTable& f) { f.Add("time", &AutoDestruct::time); }
    void Start() override;
};

}  // namespace rv
