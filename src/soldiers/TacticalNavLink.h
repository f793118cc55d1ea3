#pragma once
// Marks a navigation link that soldiers cross with a parkour move (a leap or a vault).
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class TacticalNavLink : public Component {
public:
    enum class AnimType { None = 0, Leap = 1, Vault = 2 };
    AnimType animtype = AnimType::Vault;
    Ref<SceneObject> destTransform;
    Vector3 destination;  // the link's far end when no destTransform is given
    bool visualize = true;
    float visualizationRadius = 0.5f;

    static void DescribeFields(FieldTable& f);
    void Start() override;

    Vector3 position() const;
    Vector3 Destination() const;
    const char* animString() const { return animtype == AnimType::Leap ? "Leap" : "Vault"; }

private:
    bool registered_ = false;
};

}  // namespace rv
