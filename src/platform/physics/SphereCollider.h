#pragma once
// A sphere around the centre; a non-uniform scale uses its largest axis.
#include "platform/physics/Collider.h"

namespace rv {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void DescribeFields(FieldTable& fields);

protected:
    btCollisionShape* BuildShape(const Vector3& scale) const override;
    ShapeSignature Signature() const override;
    bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const override;
    float ScaledVolume(const Vector3& scale) const override;
};

}  // namespace rv
