#pragma once
// Moves the limbs of a character built from primitives by its animator's state: legs and arms
// swing with the walk, the gun arm holds up while a weapon is out and kicks on each shot, hits
// jolt the upper body, a jump tucks the legs and a death state lays the body down.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Animator;

class PrimitiveRig : public Component {
public:
    float swingDegrees = 32.0f;
    float stepsPerSecond = 1.6f;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void LateUpdate() override;

    // How far a death state has laid the body down (0 standing, 1 on the ground) at a normalised time.
    static float FallAmount(float normalizedTime) { return normalizedTime <= 0.0f ? 0.0f : normalizedTime >= 0.5f ? 1.0f : normalizedTime * 2.0f; }

private:
    struct Limb {
        Transform* node = nullptr;
        Quaternion rest;
    };
    Limb Find(const std::string& name);
    static void Pose(const Limb& limb, const Quaternion& offset);
    float WalkAmount(const Animator& animator) const;

    Limb skeleton_, spine_, leftThigh_, rightThigh_, leftCalf_, rightCalf_, leftArm_, rightArm_, rightForearm_;
    Vector3 skeletonRest_;
    float phase_ = 0.0f;
    bool found_ = false;
};

}  // namespace rv
