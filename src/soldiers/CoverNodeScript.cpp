/*
 * Works out where a soldier hides and fires at a placed point, and tests whether that point
 * shields it from a target. Awake and Start both register the node and run SetUp, which stores the
 * positions and wall direction the later checks read. ValidCoverCheck serves the choice of a node,
 * CheckForSafety the stay in it. Positions are stored, so a node that moves needs SetUp again.
 */
#include "soldiers/CoverNodeScript.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/ControllerScript.h"

namespace rv {

RV_COMPONENT_KIND(CoverNodeScript);

void CoverNodeScript::DescribeFields(FieldTable& f) {
    f.Add("SightNodeOffSet", &CoverNodeScript::SightNodeOffSet)
        .Add("layerMask", &CoverNodeScript::layerMask)
        .Add("isActive", &CoverNodeScript::isActive)
        .Add("isAdvancedCover", &CoverNodeScript::isAdvancedCover)
        .Add("coverNodeGroup", &CoverNodeScript::coverNodeGroup)
        .Add("angleForAdvancedCover", &CoverNodeScript::angleForAdvancedCover)
        .Add("advancedCoverDirection", &CoverNodeScript::advancedCoverDirection)
        .Add("shouldAutoChooseDirection", &CoverNodeScript::shouldAutoChooseDirection);
}

void CoverNodeScript::Awake() {
    // The mask has to be settled before SetUp, whose wall casts use it.
    if (layerMask == 0) {
        ControllerScript* r = ControllerScript::Current();
        layerMask = static_cast<int>(r ? r->sightMask() : ControllerScript::kSightMask);
    }
    if (ControllerScript* r = ControllerScript::Current()) r->AddCoverNode(*this);
    SetUp();
}

void CoverNodeScript::Start() {
    // Walls built after the node (the same scene load) count once everything is placed.
    if (ControllerScript* r = ControllerScript::Current()) r->AddCoverNode(*this);
    SetUp();
}

void CoverNodeScript::SetUp() {
    const Transform& t = transform();
    myPosition = t.position();
    // The offset's x runs along forward, y up and z right, so the default of 0, 1, 0 puts the
    // firing position one unit above the node.
    sightNodePosition = myPosition + t.forward() * SightNodeOffSet.x + t.up() * SightNodeOffSet.y + t.right() * SightNodeOffSet.z;
    if (shouldAutoChooseDirection) {
        PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
        Vector3 best = Vector3::forward();
        float bound = 999999.0f;
        const Vector3 dirs[] = {t.right(), t.right() * -1.0f, t.forward() * -1.0f, t.forward()};
        for (const Vector3& d : dirs) {
            RaycastHit hit;
            if (!physics || !physics->Raycast(myPosition, d, hit, 1000.0f, static_cast<uint32_t>(layerMask))) continue;
            const float sq = (hit.point - myPosition).sqrMagnitude();
            // The nearest wall wins: hits at 2 and 1 units compare as 4 and 1. On a tie the
            // earlier direction stays, and with no hit the world's forward is used.
            if (sq < bound) {
                bound = sq;
                best = d;
            }
        }
        advancedCoverDirection = best;
    }
    Vector3 flat = sightNodePosition - myPosition;
    flat.y = 0.0f;
    const Vector3 side = Quaternion::AngleAxis(90.0f, Vector3::up()) * advancedCoverDirection;
    // Measures how far the firing position lies to the side of the wall direction, rounded to
    // whole units with the sign giving the side. An offset straight up gives 0, and so does one
    // under half a unit.
    faceDir = static_cast<int>(std::lround(Vector3::Dot(flat, side)));
}

void CoverNodeScript::Update() {
    // A negative value means no activation is pending. DeActivateNode leaves the countdown alone,
    // so a pending one still switches the node on.
    if (activateIn_ < 0.0f) return;
    activateIn_ -= time().deltaTime();
    if (activateIn_ < 0.0f) isActive = true;
}

bool CoverNodeScript::Blocked(const Vector3& from, const Vector3& to) const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    return physics && physics->Linecast(from, to, static_cast<uint32_t>(layerMask));
}

bool CoverNodeScript::ValidCoverCheck(const Vector3& targetPos) const {
    return isActive && Blocked(myPosition, targetPos) && !Blocked(sightNodePosition, targetPos);
}

bool CoverNodeScript::CheckForSafety(const Vector3& targetPos) const {
    // The wall direction is compared with the line from the target to the node. With the wall at
    // +z and the target at -z on the open side, the angle is near 0, within the 50 that a setting
    // of 100 allows, so the cover is unsafe; a target beyond the wall gives about 180.
    if (isAdvancedCover && Vector3::Angle(advancedCoverDirection, sightNodePosition - targetPos) <= angleForAdvancedCover * 0.5f)
        return false;
    return Blocked(myPosition, targetPos);
}

}  // namespace rv
