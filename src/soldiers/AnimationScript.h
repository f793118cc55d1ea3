#pragma once
// Drives the soldier's animator from its moves: walking and sprinting, melee, reload, dodge,
// stagger, the grenade throw, parkour and the advanced-cover pose. It times the moves that end on
// their own (melee, parkour) and tells the brain when they are over.
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Animator;
class BaseScript;

class AnimationScript : public Component {
public:
    float meleeLength = 0.9f;
    float parkourLength = 0.8f;
    float parkourSpeed = 5.0f;  // metres per second over a link
    float turnSpeed = 360.0f;   // degrees per second, turning to face the target

    bool currentlyRotating = true;  // StartRot / StopRot; the gun fires only while it is set
    bool isSprinting = false;
    bool isMeleeing = false;
    bool inAdvancedCover = false;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Update() override;

    void StartRot() { currentlyRotating = true; }
    void StopRot() { currentlyRotating = false; }
    void StartSprinting();
    void StopSprinting();
    void StartEngage();
    void PlayMelee();
    void PlayReload();
    void PlayDodge();
    void PlayStagger();
    void PlayGrenade();
    void PlayDeath();
    void StartAdvancedCover(const Vector3& direction, int faceDir);
    void EndAdvancedCover();
    // A parkour move ("Leap" or "Vault") carrying the body by `offset` over parkourLength.
    void PlayParkour(const std::string& move, const Vector3& offset);
    bool ParkourFinished() const { return !inParkourMove_; }

private:
    void SetBool(const char* name, bool value);
    void FaceTarget(float dt);
    Ref<Animator> animator_;
    Ref<BaseScript> brain_;
    float meleeLeft_ = 0.0f;
    bool inParkourMove_ = false;
    float parkourLeft_ = 0.0f;
    bool rotatingBeforeParkour_ = true;
};

}  // namespace rv
