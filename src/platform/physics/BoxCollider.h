#pragma once
// An axis-aligned box in the object's space: centre and full size.
#include "platform/physics/Collider.h"

namespace rv {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    static void DescribeFields(FieldTable& fields);

protected:
    btCollisionShape* BuildShape(const Vector3& scale) const override;
    ShapeSignature Signature() const override;
    bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const override;
    float ScaledVolume(const Vector3& scale) const override;
};

}  // namespace rv
