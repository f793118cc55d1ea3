#pragma once
// Hands a placed squad to its captain: the captain's members are the followers named here.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class SceneObject;

class SquadMemberSetter : public Component {
public:
    Ref<SceneObject> captain;
    std::vector<std::string> squadMembers;  // paths below this object's root

    static void DescribeFields(FieldTable& f);

protected:
    void Start() override;
};

}  // namespace rv
