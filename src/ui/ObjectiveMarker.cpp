/*
 * Keeps a pin and a distance text on the map's nearest target. Each LateUpdate projects a point
 * above the target through the active camera, has PinAnchor turn it into a canvas anchor and moves
 * both parts there. Awake must have found the parts first; one that is missing is skipped. Without
 * a target or a camera both are hidden.
 */
#include "ui/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "core/Scripts.h"
#include "platform/core/Str.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Map.h"

namespace rv {

RV_COMPONENT_KIND(ObjectiveMarker);

void ObjectiveMarker::DescribeFields(FieldTable& f) {
    f.Add("heightAbove", &ObjectiveMarker::heightAbove).Add("edgeMargin", &ObjectiveMarker::edgeMargin);
}

void ObjectiveMarker::Awake() {
    if (Transform* t = transform().Find("Pin")) pin_ = Ref<SceneObject>(t->gameObject());
    if (Transform* t = transform().Find("Distance")) distance_ = Ref<SceneObject>(t->gameObject());
    Show(false);
}

void ObjectiveMarker::Show(bool aShown) {
    for (SceneObject* part : {pin_.get(), distance_.get()})
        if (part && part->activeSelf() != aShown) part->SetActive(aShown);
}

Vector2 ObjectiveMarker::PinAnchor(const Vector3& aViewport, Vector2 aMargin) {
    Vector2 p{aViewport.x, aViewport.y};
    const bool onScreen = aViewport.z > 0.0f && p.x >= aMargin.x && p.x <= 1.0f - aMargin.x && p.y >= aMargin.y &&
                          p.y <= 1.0f - aMargin.y;
    if (!onScreen) {
        // Behind the view the projection comes out mirrored; off to a side, out along the line from
        // the centre until the margin.
        Vector2 d{p.x - 0.5f, p.y - 0.5f};
        if (aViewport.z <= 0.0f) d = {-d.x, -d.y};
        // A point straight behind has no direction to follow, so it is sent to the bottom edge.
        if (aViewport.z <= 0.0f && std::fabs(d.y) < 1e-3f && std::fabs(d.x) < 1e-3f) d = {0.0f, -1.0f};
        // Behind: rather at the bottom, where the player will turn to.
        if (aViewport.z <= 0.0f) d.y = std::min(d.y, -std::fabs(d.x) * 0.25f);
        const float hx = 0.5f - aMargin.x, hy = 0.5f - aMargin.y;
        // The smaller of the two ratios stops the line at the first margin it meets. With margins
        // of 0.1, a point in front at (1.5, 0.5) gives d = (1, 0) and t = 0.4, so the pin lands at
        // (0.9, 0.5). The checks keep a zero component out of the division.
        float t = 1e9f;
        if (std::fabs(d.x) > 1e-6f) t = std::min(t, hx / std::fabs(d.x));
        if (std::fabs(d.y) > 1e-6f) t = std::min(t, hy / std::fabs(d.y));
        if (t > 1e8f) t = 0.0f;
        p = {0.5f + d.x * t, 0.5f + d.y * t};
    }
    // Viewport y counts up and anchor y counts down, so 0.9 becomes 0.1.
    return {Mathf::Clamp(p.x, aMargin.x, 1.0f - aMargin.x), 1.0f - Mathf::Clamp(p.y, aMargin.y, 1.0f - aMargin.y)};
}

void ObjectiveMarker::LateUpdate() {
    Map* map = Map::Current();
    SceneObject* target = map ? map->nearestTarget() : nullptr;
    target_ = Ref<SceneObject>(target);
    SceneObject* cameraObject = CameraManager::activeCamera.get();
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!target || !camera) {
        Show(false);
        return;
    }
    Show(true);
    // Used until the marker's own rectangle has a width. The margin of 48 units then becomes
    // 0.0375 across and about 0.067 down.
    Vector2 size{1280.0f, 720.0f};
    if (auto* own = gameObject()->GetComponent<RectTransform>(); own && own->rect().width > 0.0f)
        size = {own->rect().width, own->rect().height};
    const Vector3 at = target->transform().position() + Vector3(0.0f, heightAbove, 0.0f);
    const Vector2 anchor = PinAnchor(camera->WorldToViewportPoint(at), {edgeMargin / size.x, edgeMargin / size.y});
    for (SceneObject* part : {pin_.get(), distance_.get()})
        if (auto* rect = part ? part->GetComponent<RectTransform>() : nullptr) rect->anchorMin = rect->anchorMax = anchor;
    if (Text* text = distance_ ? distance_->GetComponent<Text>() : nullptr) {
        // The distance runs from the map's followed object, or from the camera when there is none,
        // to the target's origin, not to the raised point under the pin.
        const Vector3 hero = map->mapTargetTransform ? map->mapTargetTransform->transform().position() : cameraObject->transform().position();
        text->text = Str(static_cast<int>(std::lround((target->transform().position() - hero).magnitude())), " m");
    }
}

}  // namespace rv
