/*
 * Works out where a navigation link starts and ends in the world and passes its on/off switch to
 * the mesh, which knows the link by its id.
 */
#include "platform/nav/OffMeshLink.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(OffMeshLink);

void OffMeshLink::DescribeFields(FieldTable& f) {
    f.Add("end", &OffMeshLink::end)
        .Add("endPoint", &OffMeshLink::endPoint)
        .Add("bidirectional", &OffMeshLink::bidirectional)
        .Add("radius", &OffMeshLink::radius)
        .Add("activated", &OffMeshLink::activated_);
}

Vector3 OffMeshLink::startPosition() const { return transform().position(); }

Vector3 OffMeshLink::endPosition() const {
    if (SceneObject* e = end.get()) return e->transform().position();
    return transform().TransformPoint(endPoint);
}

void OffMeshLink::SetActivated(bool active) {
    // Stored before the early return, so the choice is kept even when there is no link id,
    // navigation system or mesh to tell.
    activated_ = active;
    if (linkId_ == 0) return;
    if (auto* nav = world().GetSystem<NavigationSystem>())
        if (NavMesh* mesh = nav->mesh()) mesh->SetLinkActive(linkId_, active);
}

}  // namespace rv
