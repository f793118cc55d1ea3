#include "ui/MinimapIcon.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace rv {

namespace {
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void MinimapIcon::DescribeFields(FieldTable& f) { f.Add("stickNorth", &MinimapIcon::stickNorth); }

void MinimapIcon::Awake() {
    if (!minimap)
        if (Minimap* parent = gameObject()->GetComponentInParent<Minimap>()) minimap = Ref<Minimap>(parent);
    if (!image)
        if (Image* own = gameObject()->GetComponentInChildren<Image>(true)) image = Ref<Image>(own);
}

void MinimapIcon::Show(bool shown) {
    // The image is switched, not the object, so the pointer keeps watching its object.
    if (Image* shownImage = image.get()) shownImage->SetEnabled(shown);
}

void MinimapIcon::LateUpdate() {
    if (!stickNorth && !itemTransform) {
        world().Destroy(gameObject());
        return;
    }
    Map* map = minimap && minimap->map ? minimap->map.get() : nullptr;
    mapTargetTransform = map ? map->mapTargetTransform : Ref<SceneObject>();
    if (!mapTargetTransform) {
        Show(false);
        return;
    }
    const Transform& hero = mapTargetTransform->transform();
    // The resting pointer lies at the left of the minimap; a quarter turn clockwise brings it to the top.
    if (stickNorth) {
        Show(true);
        transform().SetLocalEulerAngles({0.0f, 0.0f, hero.eulerAngles().y - 90.0f});
        return;
    }
    const Vector3 toItem = Flat(itemTransform->transform().position() - hero.position());
    itemDistance = toItem.magnitude();
    if (itemDistance <= minimap->minimapViewRadius) {
        Show(false);
        return;
    }
    Show(true);
    const Vector3 forward = Flat(hero.forward());
    itemAngle = Vector3::Angle(forward, toItem);
    if (Vector3::Dot(Flat(hero.right()), toItem) < 0.0f) itemAngle = 360.0f - itemAngle;
    transform().SetLocalEulerAngles({0.0f, 0.0f, -itemAngle - 90.0f});
}

RV_COMPONENT_KIND(MinimapIcon);

}  // namespace rv
