/*
 * Derives a box's Bullet shape, point test and volume from the same half extents, so all three
 * describe one scaled box.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(BoxCollider);

void BoxCollider::DescribeFields(FieldTable& fields) {
    DescribeColliderFields<BoxCollider>(fields);
    fields.Add("size", &BoxCollider::size);
}

// The absolute value lets a mirrored object keep a valid box: size 2 at scale -3 gives a half
// extent of 3.
static Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    return {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f, std::fabs(size.z * scale.z) * 0.5f};
}

btCollisionShape* BoxCollider::BuildShape(const Vector3& scale) const {
    Vector3 h = HalfExtents(size, scale);
    // Bullet keeps its margin inside a box; a box thinner than twice the margin needs a smaller one.
    float smallest = std::min(h.x, std::min(h.y, h.z));
    auto* box = new btBoxShape(ToBt(h));
    // Half the smallest half extent, held between 0.001 and 0.04: a plate 0.02 thick has h = 0.01
    // and gets 0.005.
    box->setMargin(std::min(0.04f, std::max(0.001f, smallest * 0.5f)));
    return box;
}

ShapeSignature BoxCollider::Signature() const {
    ShapeSignature s;
    // Holds the unscaled size; the leading 1 sets a box apart from a capsule's 3.
    s.values = {1, size.x, size.y, size.z};
    return s;
}

bool BoxCollider::ContainsLocalPoint(const Vector3& p, const Vector3& scale) const {
    Vector3 h = HalfExtents(size, scale);
    return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
}

float BoxCollider::ScaledVolume(const Vector3& scale) const {
    Vector3 h = HalfExtents(size, scale);
    return 8.0f * h.x * h.y * h.z;
}

}  // namespace rv
