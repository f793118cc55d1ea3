#pragma once
// A capsule around the centre: total height (end to end), radius, and the axis it lies along
// (0 = X, 1 = Y, 2 = Z).
#include "platform/physics/Collider.h"

namespace rv {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void DescribeFields(FieldTable& fields);

protected:
    btCollisionShape* BuildShape(const Vector3& scale) const override;
    ShapeSignature Signature() const override;
    bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const override;
    float ScaledVolume(const Vector3& scale) const override;
};

}  // namespace rv
