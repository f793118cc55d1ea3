/*
 * Places one pointer on the minimap's edge, anew in each late update. The offset to the object is
 * split into right and ahead of the hero; inside the picture the pointer hides, outside it the
 * offset becomes a clockwise angle for PointAt. The map, the hero and the reach all come through
 * the owning minimap, so without them the pointer hides.
 */
#include "ui/MinimapIcon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace rv {

namespace {
// Height is dropped, so an object straight above the hero counts as being at his place.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void MinimapIcon::DescribeFields(FieldTable& f) { f.Add("stickNorth", &MinimapIcon::stickNorth); }

// Fills in just what is still unset, for a pointer placed in a layout and not made by
// CreateMinimapIcon.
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

Vector2 MinimapIcon::EdgePoint(float aDegrees, Vector2 aSize, float anInset) {
    const float a = aDegrees * Mathf::Deg2Rad;
    const Vector2 d{std::sin(a), -std::cos(a)};  // the UI's y grows downwards
    const float halfW = std::max(0.0f, aSize.x * 0.5f - anInset), halfH = std::max(0.0f, aSize.y * 0.5f - anInset);
    float t = std::numeric_limits<float>::infinity();
    // A part near zero is skipped to avoid dividing by it. Sine and cosine are never both that
    // small, so t ends up finite.
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, halfW / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, halfH / std::fabs(d.y));
    return {d.x * t, d.y * t};
}

bool MinimapIcon::InsidePicture(float aRight, float anAhead, float aReach) {
    return std::fabs(aRight) <= aReach && std::fabs(anAhead) <= aReach;
}

void MinimapIcon::PointAt(float aDegrees) {
    Show(true);
    SceneObject* arrow = image ? image->gameObject() : nullptr;
    // Without a separate arrow object there is nothing to move along the edge, so the pointer just
    // turns in place.
    if (!arrow || arrow == gameObject()) {
        transform().SetLocalEulerAngles({0.0f, 0.0f, -aDegrees});
        return;
    }
    // Used while there is no rectangle or its width is still zero.
    Vector2 size{220.0f, 220.0f};
    if (auto* own = gameObject()->GetComponent<RectTransform>(); own && own->rect().width > 0.0f)
        size = {own->rect().width, own->rect().height};
    // On the edge in the object's direction, so a corner target points from the corner.
    if (auto* rect = arrow->GetComponent<RectTransform>()) rect->anchoredPosition = EdgePoint(aDegrees, size, kEdgeInset);
    arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, -aDegrees});
}

void MinimapIcon::LateUpdate() {
    // A pointer whose object has gone removes itself; one that sticks north has no object and must
    // not be caught by this.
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
    // The picture turns with the hero, his heading up: north lies at minus his heading.
    if (stickNorth) {
        // With the hero heading 90 degrees, north is at -90, on the left edge.
        PointAt(-hero.eulerAngles().y);
        return;
    }
    if (missionTarget && !map->IsMarked(itemTransform.get())) {
        Show(false);
        return;
    }
    const Vector3 toItem = Flat(itemTransform->transform().position() - hero.position());
    itemDistance = toItem.magnitude();
    const float right = Vector3::Dot(Flat(hero.right()).normalized(), toItem);
    const float ahead = Vector3::Dot(Flat(hero.forward()).normalized(), toItem);
    // The reach is a square, not a circle: with 70, an object 50 right and 60 ahead is inside
    // although it is 78 away.
    if (InsidePicture(right, ahead, minimap->minimapViewRadius)) {
        Show(false);
        return;
    }
    // Right comes first so that the angle runs clockwise from ahead: 100 right and 0 ahead gives
    // 90.
    itemAngle = std::atan2(right, ahead) * Mathf::Rad2Deg;
    PointAt(itemAngle);
}

RV_COMPONENT_KIND(MinimapIcon);

}  // namespace rv
