#pragma once
// One pointer at the minimap's edge: it sits on the edge in its object's direction, points that
// way, and shows only while the object lies beyond the picture (a mission target only while the
// map marks it); or, sticking north, always points north.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class Image;
class Minimap;
class SceneObject;

class MinimapIcon : public Component {
public:
    Ref<Minimap> minimap;
    Ref<SceneObject> itemTransform;
    Ref<SceneObject> mapTargetTransform;
    Ref<Image> image;
    bool stickNorth = false;
    float itemDistance = 0.0f;
    float itemAngle = 0.0f;
    bool missionTarget = false;
    // How far inside the minimap's edge the pointer sits (canvas units).
    static constexpr float kEdgeInset = 14.0f;

    // Where on a `aSize` rectangle (centre origin, y down as in the UI) a pointer for a direction `aDegrees`
    // clockwise from straight up sits, `anInset` inside the edge.
    static Vector2 EdgePoint(float aDegrees, Vector2 aSize, float anInset);
    // Whether an offset from the hero (right, ahead) lies inside a map picture reaching `aReach`
    // metres from its centre to each edge.
    static bool InsidePicture(float aRight, float anAhead, float aReach);

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
    void PointAt(float aDegrees);
};

}  // namespace rv
