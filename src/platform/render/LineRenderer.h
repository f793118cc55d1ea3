#pragma once
// A polyline drawn as a camera-facing ribbon (laser sights, tracers, map paths): points in world
// space or in the object's space, width and colour blended from start to end.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/DrawItem.h"
#include "platform/render/StripBuilder.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    std::string texture;
    std::string blend = "Alpha";

    static void DescribeFields(FieldTable& f);

    void SetPosition(int index, const Vector3& p);
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void BuildGeometry(const Vector3& cameraPosition, DynamicBatch& out) const;

private:
    mutable StripBuilder::Line strip_;  // refilled every frame it is drawn
};

}  // namespace rv
