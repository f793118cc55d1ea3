/*
 * Lets a line's points be edited and turns them into ribbon geometry. BuildGeometry brings the
 * points into world space, gives each a blended width and colour, and passes the three parallel
 * lists to StripBuilder, which appears to the batch only through that one call.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/StripBuilder.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(LineRenderer);

void LineRenderer::DescribeFields(FieldTable& f) {
    f.Add("positions", &LineRenderer::positions)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("startColor", &LineRenderer::startColor)
        .Add("endColor", &LineRenderer::endColor)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("loop", &LineRenderer::loop)
        .Add("texture", &LineRenderer::texture)
        .Add("blend", &LineRenderer::blend);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0) return;
    // The gap is filled with p, not with zeros: with two points, setting index 4 makes points 2, 3
    // and 4 all equal p.
    if (static_cast<size_t>(index) >= positions.size()) positions.resize(static_cast<size_t>(index) + 1, p);
    positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::BuildGeometry(const Vector3& cameraPosition, DynamicBatch& out) const {
    size_t n = positions.size();
    // A single point has no segment, and would make the blend below divide zero by zero.
    if (n < 2) return;
    // The scratch lists are members so their memory is reused between frames. This const method
    // writes to them, so one renderer must not be built from two threads at once.
    strip_.points.resize(n);
    strip_.widths.resize(n);
    strip_.colors.resize(n);
    std::vector<Vector3>& world = strip_.points;
    std::vector<float>& widths = strip_.widths;
    std::vector<Color>& colors = strip_.colors;
    const Transform& t = transform();
    for (size_t i = 0; i < n; ++i) {
        // The blend follows the index, not the distance: five points get 0, 0.25, 0.5, 0.75 and 1
        // however unevenly they are spaced.
        float f = static_cast<float>(i) / static_cast<float>(n - 1);
        world[i] = useWorldSpace ? positions[i] : t.TransformPoint(positions[i]);
        widths[i] = Mathf::Lerp(startWidth, endWidth, f);
        colors[i] = Color::Lerp(startColor, endColor, f);
    }
    StripBuilder::Build(world, widths, colors, cameraPosition, loop, out);
}

}  // namespace rv
