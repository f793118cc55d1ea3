/*
 * Records timed positions and turns them into a fading ribbon. LateUpdate drops expired points,
 * adds new ones and stores the time in now_; BuildGeometry reads both, so ages are measured at the
 * last LateUpdate. Points are kept oldest first, and the ribbon is built from the other end.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/StripBuilder.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace rv {

RV_COMPONENT_KIND(TrailRenderer);

void TrailRenderer::DescribeFields(FieldTable& f) {
    f.Add("time", &TrailRenderer::time)
        .Add("startWidth", &TrailRenderer::startWidth)
        .Add("endWidth", &TrailRenderer::endWidth)
        .Add("startColor", &TrailRenderer::startColor)
        .Add("endColor", &TrailRenderer::endColor)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("emitting", &TrailRenderer::emitting)
        .Add("texture", &TrailRenderer::texture)
        .Add("blend", &TrailRenderer::blend);
}

void TrailRenderer::OnEnable() {
    // A re-enabled trail (pooled bullets) must not draw a streak from where it was last seen.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    now_ = Component::time().time();
    // Points are appended in time order, so the expired ones sit at the front and the scan can
    // stop at the first live one.
    size_t first = 0;
    while (first < points_.size() && now_ - points_[first].born > static_cast<double>(time)) ++first;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first));
    // Expiry has already run, so a trail that stops emitting still fades away.
    if (!emitting) return;
    Vector3 p = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now_});
}

void TrailRenderer::BuildGeometry(const Vector3& cameraPosition, DynamicBatch& out) const {
    strip_.Clear();
    std::vector<Vector3>& positions = strip_.points;
    std::vector<float>& widths = strip_.widths;
    std::vector<Color>& colors = strip_.colors;
    // The head follows the object between recorded points.
    Vector3 head = transform().position();
    auto add = [&](const Vector3& p, double born) {
        // With time = 2, a point born 0.5 seconds ago has age 0.25, and widths 0.5 to 0 give
        // 0.375. A time of zero or less skips the division and takes the end values.
        float age = time > 0.0f ? static_cast<float>((now_ - born) / static_cast<double>(time)) : 1.0f;
        age = Mathf::Clamp01(age);
        positions.push_back(p);
        widths.push_back(Mathf::Lerp(startWidth, endWidth, age));
        colors.push_back(Color::Lerp(startColor, endColor, age));
    };
    // Left out when the newest recorded point is practically at the head, which would add a
    // segment of almost no length.
    if (emitting && (points_.empty() || Vector3::Distance(points_.back().position, head) > 1e-4f)) add(head, now_);
    for (size_t i = points_.size(); i-- > 0;) add(points_[i].position, points_[i].born);
    StripBuilder::Build(positions, widths, colors, cameraPosition, false, out);
}

}  // namespace rv
