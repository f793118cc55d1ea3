/*
 * At start, looks up followers by path from the top of this object's hierarchy and writes them
 * into the captain's member list. A path that leads to no follower is logged and left out, so the
 * rest of the squad still forms.
 */
#include "missions/SquadMemberSetter.h"

#include "missions/CaptainScript.h"
#include "missions/FormationFollower.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace rv {

RV_COMPONENT_KIND(SquadMemberSetter);

void SquadMemberSetter::DescribeFields(FieldTable& f) {
    f.Add("captain", &SquadMemberSetter::captain).Add("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::Start() {
    CaptainScript* lead = captain ? captain->GetComponent<CaptainScript>() : nullptr;
    if (!lead) {
        Log::Error("SquadMemberSetter", gameObject()->name() + ": no captain to give the squad to");
        return;
    }
    // Cleared first, so the paths here replace what the captain held. The order of the paths
    // becomes the order of the members.
    lead->squadMembers.clear();
    Transform& root = transform().root();
    for (const std::string& path : squadMembers) {
        Transform* found = root.Find(path);
        FormationFollower* member = found ? found->gameObject()->GetComponent<FormationFollower>() : nullptr;
        if (member) lead->squadMembers.push_back(Ref<FormationFollower>(member));
        else Log::Error("SquadMemberSetter", gameObject()->name() + ": \"" + path + "\" is no squad member");
    }
}

}  // namespace rv
