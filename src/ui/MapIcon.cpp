/*
 * Keeps a map icon over its object, hides its drawing while the map leaves that target unmarked,
 * and destroys the icon when the object goes.
 */
#include "ui/MapIcon.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "ui/Map.h"

namespace rv {

void MapIcon::DescribeFields(FieldTable& f) { f.Add("staticItem", &MapIcon::staticItem); }

void MapIcon::Update() {
    SceneObject* item = itemTransform.get();
    // An object already waiting for destruction counts as gone.
    if (!item || item->isDestroyPending()) {
        world().Destroy(gameObject());
        return;
    }
    if (missionTarget) {
        const Map* map = Map::Current();
        // With no map to ask, a target's icon stays visible.
        ShowShape(!map || map->IsMarked(item));
    }
    // Objects that never move still need the two checks above.
    if (staticItem) return;
    Vector3 at = item->transform().position();
    Transform& own = transform();
    // The height is the icon's own, because Map uses it to keep overlapping icons apart.
    own.SetPosition({at.x, own.position().y, at.z});
}

void MapIcon::ShowShape(bool aShown) {
    if (aShown == shapeShown_) return;
    shapeShown_ = aShown;
    // The children are the drawing; the icon itself keeps running to follow its object.
    for (Transform* child : transform().children()) child->gameObject()->SetActive(aShown);
}

RV_COMPONENT_KIND(MapIcon);

}  // namespace rv
