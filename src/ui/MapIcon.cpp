#include "ui/MapIcon.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

void MapIcon::DescribeFields(FieldTable& f) { f.Add("staticItem", &MapIcon::staticItem); }

void MapIcon::Update() {
    SceneObject* item = itemTransform.get();
    if (!item || item->isDestroyPending()) {
        world().Destroy(gameObject());
        return;
    }
    if (staticItem) return;
    Vector3 at = item->transform().position();
    Transform& own = transform();
    own.SetPosition({at.x, own.position().y, at.z});
}

RV_COMPONENT_KIND(MapIcon);

}  // namespace rv
