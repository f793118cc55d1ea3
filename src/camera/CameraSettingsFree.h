#pragma once
// The Free state's record. The state has no behaviour yet: the camera stays where it is.
#include <string_view>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

struct CameraSettingsFree {
    static void DescribeFields(FieldTable&) {}
    Ref<SceneObject>* ObjectMember(std::string_view) { return nullptr; }
};

}  // namespace rv
