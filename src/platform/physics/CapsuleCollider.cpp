/*
 * Derives a capsule's Bullet shape, point test and volume from one scaled form: a radius, half the
 * length between the cap centres, and an axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(CapsuleCollider);

void CapsuleCollider::DescribeFields(FieldTable& fields) {
    DescribeColliderFields<CapsuleCollider>(fields);
    fields.Add("radius", &CapsuleCollider::radius).Add("height", &CapsuleCollider::height).Add("direction", &CapsuleCollider::direction);
}

namespace {
struct CapsuleSize {
    float radius, halfSegment;
    int axis;
};
CapsuleSize Scaled(float radius, float height, int direction, const Vector3& scale) {
    // A direction outside 0 to 2 falls back to Y.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    float along = scale[axis];
    // The cross-section stays round, so the larger of the two sideways scales counts. Along Y with
    // radius 0.5, height 2 and scale (1, 2, 3), r is 1.5 and half is 2 - 1.5 = 0.5.
    float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
    float r = std::fabs(radius) * across;
    // A capsule shorter than its diameter is a sphere.
    float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    return {r, half, axis};
}
}  // namespace

btCollisionShape* CapsuleCollider::BuildShape(const Vector3& scale) const {
    CapsuleSize c = Scaled(radius, height, direction, scale);
    // Bullet takes the distance between the cap centres, not the total height.
    if (c.axis == 0) return new btCapsuleShapeX(c.radius, 2.0f * c.halfSegment);
    if (c.axis == 2) return new btCapsuleShapeZ(c.radius, 2.0f * c.halfSegment);
    return new btCapsuleShape(c.radius, 2.0f * c.halfSegment);
}

ShapeSignature CapsuleCollider::Signature() const {
    ShapeSignature s;
    s.values = {3, radius, height, static_cast<float>(direction)};
    return s;
}

bool CapsuleCollider::ContainsLocalPoint(const Vector3& p, const Vector3& scale) const {
    CapsuleSize c = Scaled(radius, height, direction, scale);
    Vector3 onAxis;
    // The nearest point on the core segment; the capsule is everything within one radius of it.
    onAxis[c.axis] = Mathf::Clamp(p[c.axis], -c.halfSegment, c.halfSegment);
    return (p - onAxis).sqrMagnitude() <= c.radius * c.radius;
}

float CapsuleCollider::ScaledVolume(const Vector3& scale) const {
    CapsuleSize c = Scaled(radius, height, direction, scale);
    // A cylinder between the caps plus one whole sphere for the two of them.
    return Mathf::PI * c.radius * c.radius * (2.0f * c.halfSegment + 4.0f / 3.0f * c.radius);
}

}  // namespace rv
