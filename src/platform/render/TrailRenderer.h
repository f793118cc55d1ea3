#pragma once
// A ribbon behind a moving object: it records the object's position as it moves and fades each
// point out after `time` seconds, narrowing from startWidth to endWidth.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/DrawItem.h"
#include "platform/render/StripBuilder.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class TrailRenderer : public Component {
public:
    float time = 1.0f;  // seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::string texture;
    std::string blend = "Alpha";

    static void DescribeFields(FieldTable& f);
    void OnEnable() override;
    void LateUpdate() override;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Newest point first (the object's current position leads the ribbon).
    void BuildGeometry(const Vector3& cameraPosition, DynamicBatch& out) const;

private:
    struct Point {
        Vector3 position;
        double born = 0.0;
    };
    std::vector<Point> points_;  // oldest first
    double now_ = 0.0;
    mutable StripBuilder::Line strip_;  // refilled every frame it is drawn
};

}  // namespace rv
