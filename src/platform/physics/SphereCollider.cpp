/*
 * Gives Collider a sphere's Bullet shape, containment test and volume, all sized by the same
 * scaled radius so that they agree.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(SphereCollider);

void SphereCollider::DescribeFields(FieldTable& fields) {
    DescribeColliderFields<SphereCollider>(fields);
    fields.Add("radius", &SphereCollider::radius);
}

// The sign of the radius is dropped. A radius of 0.5 with scale (1, 3, 2) gives 1.5.
static float ScaledRadius(float radius, const Vector3& scale) {
    return std::fabs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
}

btCollisionShape* SphereCollider::BuildShape(const Vector3& scale) const {
    return new btSphereShape(ScaledRadius(radius, scale));
}

ShapeSignature SphereCollider::Signature() const {
    ShapeSignature s;
    // The radius goes in unscaled, so a scale change does not alter the signature.
    s.values = {2, radius};
    return s;
}

bool SphereCollider::ContainsLocalPoint(const Vector3& p, const Vector3& scale) const {
    float r = ScaledRadius(radius, scale);
    // Compares squares to avoid a root; a point on the surface counts as inside.
    return p.sqrMagnitude() <= r * r;
}

float SphereCollider::ScaledVolume(const Vector3& scale) const {
    float r = ScaledRadius(radius, scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace rv
