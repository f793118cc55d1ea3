#pragma once
// Turns the soldier's upper body toward its target after the frame's animation, within limits per
// axis, easing in and out so the aim never snaps.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class RotateToAimGunScript : public Component {
public:
    Ref<SceneObject> spineBone;
    Ref<SceneObject> bulletSpawnTransform;
    Ref<SceneObject> targetTransform;
    Vector3 maximumRotationAngles{90.0f, 90.0f, 90.0f};
    float rotationSpeed = 5.0f;
    float minDistToAim = 0.0f;
    bool useHighQualityAiming = false;
    int maxIterations = 2;
    float minAngle = 5.0f;
    bool stopForCover = false;
    bool isEnabled = false;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void LateUpdate() override;

    void Activate();
    void Deactivate() { isEnabled = false; }
    // Wraps an angle in degrees into (-180, 180].
    static float Wrap180(float degrees);
    // Local Euler angles with every angle beyond its limit set to 0 (not to the limit).
    static Vector3 LimitAngles(const Vector3& localEuler, const Vector3& limits);

private:
    Quaternion lastRotation_;
    bool haveLast_ = false;
};

}  // namespace rv
