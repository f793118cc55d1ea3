#pragma once
// Carrying of a CharacterMotor by the ground it stands on. Platforms are held as handles, so a
// platform destroyed under the character simply stops carrying it.
#include "characters/MovementTransferOnJump.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct CharacterMotorMovingPlatform {
    bool enabled = true;
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;

    Ref<SceneObject> hitPlatform;
    Ref<SceneObject> activePlatform;
    Vector3 activeLocalPoint;
    Vector3 activeGlobalPoint;
    Quaternion activeLocalRotation;
    Quaternion activeGlobalRotation;
    Matrix4x4 lastMatrix;
    Vector3 platformVelocity;
    bool newPlatform = false;
};

}  // namespace rv
