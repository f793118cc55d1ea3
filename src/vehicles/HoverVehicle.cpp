/*
 * Holds a vehicle up on one ray per wheel and supplies the shared parts of its drive step.
 * FindWheels fills parallel wheel lists and centerCom, which SetUpHoverBody then needs for the
 * centre of mass. In a physics step, StepWheels pushes the body up and refreshes bodyUpVector,
 * which StepAirborne reads to detect an overturned vehicle. The ground share that StepWheels
 * returns can be passed to DampTurn as aG.
 */
#include "vehicles/HoverVehicle.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/VehicleInputController.h"

namespace rv {
namespace {

SceneObject* Deep(SceneObject& anObject, const std::string& aName) {
    Transform* t = anObject.transform().FindDeep(aName);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

std::array<std::string, 2> HoverVehicle::FrontWheelNames(const std::string& aBody) { return {aBody + "WheelLF", aBody + "WheelRF"}; }

// Splits the velocity along the vehicle's own axes by dot products. Without a controller the
// sticks stay at zero and the buttons off.
HoverVehicle::DriveStep HoverVehicle::ReadDriveStep(const Rigidbody& aBody) const {
    DriveStep step;
    const Transform& t = transform();
    step.velocity = aBody.velocity();
    step.forwardSpeed = Vector3::Dot(step.velocity, t.forward());
    step.sideSpeed = Vector3::Dot(step.velocity, t.right());
    step.spin = aBody.angularVelocity();
    if (const VehicleInputController* input = controller.get()) {
        step.verAxis = input->verAxis;
        step.horAxis = input->horAxis;
        step.drift = input->drift;
        step.addSpeed = input->addSpeed;
    }
    return step;
}

void HoverVehicle::ResetMotion() {
    if (Rigidbody* body = rigidBody.get()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

void HoverVehicle::FindWheels(SceneObject& aBody) {
    wheelList.clear();
    wheelRadiusList.clear();
    wheelLocalList.clear();
    const std::string name = aBody.name();
    std::vector<SceneObject*> found;
    for (const std::string& front : FrontWheelNames(name))
        if (SceneObject* w = Deep(aBody, front)) found.push_back(w);
        else Log::Warning(typeName(), Str(gameObject()->name(), ": no wheel ", front));
    // Rear pairs are numbered without gaps: the first missing left wheel ends the search, while a
    // missing right wheel is just left out.
    for (int k = 1; k <= 4; ++k) {
        SceneObject* left = Deep(aBody, Str(name, "WheelLB", k));
        if (!left) break;
        found.push_back(left);
        if (SceneObject* right = Deep(aBody, Str(name, "WheelRB", k))) found.push_back(right);
    }
    centerCom = Vector3::zero();
    for (SceneObject* w : found) {
        Bounds b = RenderBounds::OfSelf(*w);
        RenderBounds::Of(*w, b);
        const float radius = b.extents().y;
        const Vector3 local = transform().InverseTransformPoint(w->transform().position());
        // The rest point takes its height from the radius instead of the model, so each ray starts
        // one wheel radius above the vehicle's origin.
        const Vector3 rest(local.x, radius, local.z);
        wheelList.push_back(Ref<SceneObject>(w));
        wheelRadiusList.push_back(radius);
        wheelLocalList.push_back(rest);
        centerCom += rest;
    }
    if (!found.empty()) centerCom = centerCom / static_cast<float>(found.size());
    // These stay the same length and order as wheelList, because StepWheels uses one index for all
    // of them.
    wheelOffsetList.assign(found.size(), 0.0f);
    wheelOnGroundArray.assign(found.size(), false);
}

float HoverVehicle::SetUpHoverBody(Rigidbody& aBody, SceneObject& aBodyObject) {
    const float firstRadius = wheelRadiusList.empty() ? 0.0f : wheelRadiusList.front();
    com = Vector3(0.0f, firstRadius, centerCom.z);
    aBody.SetCenterOfMass(com);
    if (Collider* collider = aBodyObject.GetComponent<Collider>()) {
        collider->material.dynamicFriction = 0.5f;
        collider->material.staticFriction = 0.1f;
        collider->material.bounciness = 0.05f;
    }
    return firstRadius;
}

float HoverVehicle::StepWheels(Rigidbody& aBody, PhysicsWorld& aPhysics, float aStrength, float aDamping, float aHoverOffset, float aMass) {
    const Transform& t = transform();
    const size_t n = wheelList.size();
    bodyUpVector = t.up();
    bodyDownVector = -bodyUpVector;
    hovering = false;
    float g = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 origin = t.TransformPoint(wheelLocalList[i]);
        SceneObject* wheel = wheelList[i].get();
        const float radius = wheelRadiusList[i];
        if (aPhysics.Raycast(origin, bodyDownVector, rayCastHit, aHoverOffset, layerMask)) {
            const float d = rayCastHit.distance;
            wheelOffsetList[i] = d;
            // Spring plus damper, scaled by mass. With strength 20, offset 1, d 0.8, damping 2 and
            // the point sinking at 0.5, the push is 20 * 0.2 + 2 * 0.5 = 5 per unit of mass. A
            // rising point makes the damping term negative, which checks bouncing.
            const float push = (aStrength * (aHoverOffset - d) + aDamping * Vector3::Dot(aBody.GetPointVelocity(origin), bodyDownVector)) * aMass;
            aBody.AddForceAtPosition(bodyUpVector * push, origin);
            hovering = true;
            // Three hits out of four wheels give 0.75. With no wheels the loop never runs, so n is
            // not a zero divisor here.
            g += 1.0f / static_cast<float>(n);
            SceneObject* ground = rayCastHit.gameObject();
            // A hit on a rigidbody or on layer 1 still carries the vehicle and counts in g, but
            // leaves the wheel's place, its ground flag and lastGroundedPosition as they were.
            if (!rayCastHit.rigidbody() && ground && ground->layer() != 1) {
                wheelOnGroundArray[i] = true;
                // Stops one radius short of the hit so that the rim touches the ground: d 0.8 and
                // radius 0.5 put the centre 0.3 below the origin.
                if (wheel) wheel->transform().SetPosition(origin + bodyDownVector * (d - radius));
                lastGroundedPosition = t.position();
            }
        } else {
            wheelOffsetList[i] = 0.0f;
            wheelOnGroundArray[i] = false;
            if (wheel) wheel->transform().SetPosition(origin + bodyDownVector * (aHoverOffset - radius));
        }
    }
    return g;
}

void HoverVehicle::StepAirborne(float aForwardSpeed, float aStep) {
    if (aForwardSpeed >= 2.0f) return;
    // The dot product is 1 when upright and 0 on the side; below 0.3 means a tilt of more than
    // about 72 degrees.
    if (Vector3::Dot(bodyUpVector, Vector3::up()) < kOverturnedUp) {
        upsideDownTimer += aStep;
        if (upsideDownTimer > kOverturnedSeconds) {
            ResetMotion();
            upsideDownTimer = 0.0f;
        }
    } else {
        upsideDownTimer = 0.0f;
    }
}

void HoverVehicle::DampTurn(Rigidbody& aBody, const Vector3& aSpinAtStart, const Vector3& anUp, float aG, float aGain, float aMass,
                            float aForwardSpeed) {
    if (aSpinAtStart.sqrMagnitude() <= 0.0f) return;
    // Opposes only the spin about anUp and scales with aG, so a vehicle with no wheel on the
    // ground gets no torque from here.
    aBody.AddRelativeTorque(Vector3(0.0f, -Vector3::Dot(aSpinAtStart, anUp) * aG * aGain * aMass, 0.0f));
    const float f = std::fabs(aForwardSpeed);
    Vector3 w = aBody.angularVelocity();
    // Both decays fade to nothing at their speed limits, so there is no jump at 20 or 5. At 10 the
    // spin keeps 95 percent per call; at rest both apply and it keeps 0.9 * 0.8 = 72 percent.
    if (f < 20.0f) w = w * (1.0f - (0.1f - 0.005f * f));
    if (f < 5.0f) w = w * (1.0f - (0.2f - 0.04f * f));
    aBody.SetAngularVelocity(w);
}

}  // namespace rv
