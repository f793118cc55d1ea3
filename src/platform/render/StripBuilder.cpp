/*
 * Builds a ribbon by adding a pair of vertices per point, one to each side of the line, and two
 * triangles per segment, after whatever the batch already holds.
 */
#include "platform/render/StripBuilder.h"

namespace rv {

void StripBuilder::Build(const std::vector<Vector3>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors, const Vector3& cameraPosition, bool loop, DynamicBatch& out) {
    size_t n = points.size();
    if (n < 2 || (loop && n < 3) || widths.size() != n || colors.size() != n) return;
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // A loop visits its first point again to close the ribbon: three points give four pairs, with
    // u at 0, 1/3, 2/3 and 1.
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        const Vector3& p = points[i];
        // Tangent from the neighbours; ends use their one segment.
        Vector3 prev = (k == 0 && !loop) ? p : points[(i + n - 1) % n];
        Vector3 next = (k + 1 >= count && !loop) ? p : points[(i + 1) % n];
        Vector3 tangent = (next - prev).normalized();
        Vector3 toCamera = (cameraPosition - p).normalized();
        Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
        // A usable side has length 1; it collapses when the line points at the camera, so other
        // axes stand in.
        if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
        if (side.sqrMagnitude() < 0.5f) side = Vector3::right();
        float half = widths[i] * 0.5f;
        float u = static_cast<float>(k) / static_cast<float>(count - 1);
        out.vertices.push_back({p + side * half, {u, 1.0f}, colors[i]});
        out.vertices.push_back({p - side * half, {u, 0.0f}, colors[i]});
    }
    for (uint32_t k = 0; k + 1 < count; ++k) {
        // With base 0, the first segment gives triangles 0, 2, 3 and 0, 3, 1.
        uint32_t a = base + 2 * k;
        out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

}  // namespace rv
