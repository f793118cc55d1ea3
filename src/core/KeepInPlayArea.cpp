/*
 * Pushes its object back into the play area in LateUpdate, after the frame's movement. Start reads
 * the area from the level, and Keep compares the position with it, trims a rigid body's velocity,
 * moves the object and brings physics up to date.
 */
#include "core/KeepInPlayArea.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(KeepInPlayArea);

void KeepInPlayArea::DescribeFields(FieldTable& f) { f.Add("margin", &KeepInPlayArea::margin); }

void KeepInPlayArea::Start() {
    area_ = PlayArea::Find(world());
    looked_ = true;
    if (!area_)
        Log::Info("KeepInPlayArea", Str("no \"", PlayArea::kMarkerName, "\" in this level: nothing keeps ",
                                        gameObject()->name(), " inside it"));
}

void KeepInPlayArea::LateUpdate() { Keep(); }

bool KeepInPlayArea::Keep() {
    // Keep is public and may be called before Start, so the area is looked up here if that has not
    // happened.
    if (!looked_) Start();
    if (!area_) return false;
    Transform& t = transform();
    const Vector3 at = t.position();
    if (area_->Contains(at, margin)) return false;
    const Vector3 inside = area_->KeepInside(at, margin);
    if (Rigidbody* body = gameObject()->GetComponent<Rigidbody>()) {
        // Only the part of the motion that carries it further out is taken away.
        Vector3 v = body->velocity();
        // With the edge at x = 100 and a margin of 1, an object at 103 goes to 99; inside.x <
        // at.x, so a positive v.x becomes 0 while v.z still lets it slide along the edge.
        if ((inside.x > at.x && v.x < 0.0f) || (inside.x < at.x && v.x > 0.0f)) v.x = 0.0f;
        if ((inside.z > at.z && v.z < 0.0f) || (inside.z < at.z && v.z > 0.0f)) v.z = 0.0f;
        body->SetVelocity(v);
    }
    t.SetPosition(inside);
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SyncTransforms();
    return true;
}

}  // namespace rv
