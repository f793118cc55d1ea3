#pragma once
// Turns a polyline into a camera-facing ribbon of quads (trails and lines): each point gets a
// width and a colour, and the ribbon turns its flat side towards the camera.
#include <vector>

#include "platform/render/DrawItem.h"

namespace rv {

class StripBuilder {
public:
    // The polyline of one ribbon; kept by the drawing component, which refills it every frame.
    struct Line {
        std::vector<Vector3> points;
        std::vector<float> widths;
        std::vector<Color> colors;
        void Clear() {
            points.clear();
            widths.clear();
            colors.clear();
        }
    };
    // Appends the ribbon to `out`; fewer than two points (or a loop of fewer than three) draw nothing.
    // u runs 0..1 along the line, v across it.
    static void Build(const std::vector<Vector3>& points, const std::vector<float>& widths,
                      const std::vector<Color>& colors, const Vector3& cameraPosition, bool loop, DynamicBatch& out);
};

}  // namespace rv
