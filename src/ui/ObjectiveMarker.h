#pragma once
// The marker in the world over the nearest mission target still standing, with its distance: a
// pin on the target while it is in view, held at the screen's edge (towards it) while it is not.
// Its parts are the children "Pin" (an image) and "Distance" (a text under the pin).
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class SceneObject;

class ObjectiveMarker : public Component {
public:
    float heightAbove = 2.8f;  // metres over the target's origin
    float edgeMargin = 48.0f;  // canvas units kept from the screen's edge

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void LateUpdate() override;

    // Where the pin goes for a viewport point (0..1 from the bottom left, z the depth): its
    // anchor (0..1 from the top left), kept `aMargin` (a fraction of the screen) inside the edge;
    // a point behind the view goes to the edge on its side.
    static Vector2 PinAnchor(const Vector3& aViewport, Vector2 aMargin);
    // The target the pin shows, or null.
    SceneObject* target() const { return target_.get(); }

private:
    void Show(bool aShown);
    Ref<SceneObject> pin_;
    Ref<SceneObject> distance_;
    Ref<SceneObject> target_;
};

}  // namespace rv
