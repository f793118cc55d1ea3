/*
 * Moves a wheeled hover vehicle by adding forces to its rigid body in the physics step, then shows
 * the result in the frame step by turning the wheels, laying skid marks and switching drift smoke.
 * InitializeSpecific must run first: it reads the settings, readies the body and leaves the car
 * parked. Wake lets it move, and FixedUpdateSpecific parks it again once it is nearly still with
 * no driver. Both steps return at once while frozen is set. The frame step also refreshes the
 * speeds in carData that CarSound reads for the motor.
 */
#include "vehicles/Car.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/CarSound.h"
#include "vehicles/Skidmarks.h"

namespace rv {

RV_COMPONENT_KIND(Car);

namespace {

constexpr const char* kLog = "Car";
constexpr const char* kSkidMaterial = "Effects/Skidmarks_Material";
constexpr const char* kDriftSmoke = "Effects/CarDriftSmoke_Prefab";
constexpr float kMaxThrottleGap = 30.0f;
constexpr float kAxisDeadZone = 0.01f;

}  // namespace

// The cut-off tests the scaled gain, not the speed. With a top speed of 40 and a turn gain of 2
// the slow range ends at 9: speed 4.5 gives 1.0, while 0.2 gives about 0.044 and so 0. The sign of
// the speed is dropped here; the caller flips the torque in reverse.
float Car::SteeringGain(float aForwardSpeed, float aMaxSpeed, float aTurnGain) {
    if (aMaxSpeed <= 0.0f) return 0.0f;
    const float slow = kSlowSteerShare * aMaxSpeed;
    const float f = std::fabs(aForwardSpeed);
    if (f > slow) return aTurnGain;
    const float k = (f / slow) * aTurnGain;
    return k < kMinimumSteerGain ? 0.0f : k;
}

// The climb runs in the same call as the drop, so with grip 3 and driftGrip 1 a held drift gives
// 1.1 on every step. After release it takes about twenty more steps to reach 3 and clear
// vehicleSlip.
void Car::UpdateGrip(bool aDrift) {
    if (aDrift) {
        vehicleSlip = true;
        vehicleAdjGrip = carData.driftGrip;
    }
    if (!vehicleSlip) return;
    if (vehicleAdjGrip < carData.grip) vehicleAdjGrip += kGripRecoveryPerStep;
    if (vehicleAdjGrip > carData.grip) {
        vehicleAdjGrip = carData.grip;
        vehicleSlip = false;
    }
}

// --- set-up ----------------------------------------------------------------------------------

void Car::InitializeSpecific() {
    // Starts from defaults because the wheel radius is added to hoverOffset below; running again
    // over old values could count it twice.
    carData = CarData();
    if (Data::Shared && Data::Shared->ContainsKey("CarSettings") && Data::Shared->Get("CarSettings").d()->ContainsKey(vehicleData.typeSetting))
        GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("CarSettings").d()->Get(vehicleData.typeSetting).d(), carData);
    else
        Log::Error(kLog, Str(gameObject()->name(), ": no \"CarSettings\" entry ", vehicleData.typeSetting, "; the car cannot drive"));
    // Replaces any mass the settings entry gave: the vehicle's own mass wins.
    carData.mass = static_cast<float>(vehicleData.mass);

    SceneObject& self = *gameObject();
    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    body->mass = std::max(1.0f, carData.mass);
    // The car starts parked: isKinematic keeps physics from moving it and frozen skips both update
    // steps. Parking and Wake change the two flags together; KillSpecific sets frozen alone and
    // leaves isKinematic as it is.
    body->isKinematic = true;
    frozen = true;
    SceneObject* bodyObject = vehicle.get() ? vehicle.get() : &self;
    for (MeshCollider* mesh : bodyObject->GetComponentsInChildren<MeshCollider>(true)) mesh->convex = true;

    FindWheels(*bodyObject);

    body->useGravity = true;
    body->angularDrag = carData.angularDrag;
    body->drag = 0.0f;
    body->interpolation = static_cast<int>(RigidbodyInterpolation::Interpolate);
    const float firstRadius = SetUpHoverBody(*body, *bodyObject);
    carData.hoverOffset += firstRadius;
    // The reverse speed limit is derived, whatever the entry says: a top speed of 40 gives -20.
    carData.maxSpeedInverse = -0.5f * carData.maxSpeed;
    vehicleAdjGrip = carData.grip;
    rigidBody = body;
}

// --- driving ---------------------------------------------------------------------------------

bool Car::Driven() const {
    // A missing controller or one of type "Empty" counts as nobody driving; any other type keeps a
    // standing car from parking.
    if (inUse()) return true;
    const VehicleInputController* c = controller.get();
    return c && c->type != "Empty";
}

void Car::Wake() {
    if (Rigidbody* body = rigidBody.get()) body->isKinematic = false;
    frozen = false;
}

void Car::ResetCar() { ResetMotion(); }

void Car::FixedUpdateSpecific() {
    Rigidbody* body = rigidBody.get();
    if (frozen || !body || vehicleData.destroyed) return;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return;
    const auto [velocity, F, L, w0, verAxis, horAxis, drift, addSpeed] = ReadDriveStep(*body);
    const float m = carData.mass;
    deltaTime = time().fixedDeltaTime();

    // g multiplies the throttle, brake, steering and side forces below, so they weaken together;
    // the rolling drag at the end does not use it.
    const float g = StepWheels(*body, *physics, carData.strength, carData.damping, carData.hoverOffset, m);

    // Parking: only a car nobody drives, nearly still, with a wheel on the ground (a car reversing,
    // or in the air, must not freeze where it is).
    if (!Driven() && hovering && velocity.magnitude() < kParkSpeed && w0.magnitude() < kParkSpin) {
        body->isKinematic = true;
        frozen = true;
        return;
    }

    // Off the ground there is no throttle, steering or grip recovery, so a lowered drift grip
    // stays as it is until the car is hovering again.
    if (!hovering) {
        StepAirborne(F, deltaTime);
        return;
    }

    bool steer = true;
    // On PC the steering torque is dropped while the axis works against the motion: at F = 5 with
    // verAxis = -1, steer is false. DampTurn still runs. Other platforms keep steering under
    // braking.
    if (Data::platform == "PC") {
        if (F > 0.0f) steer = verAxis >= -kAxisDeadZone;
        else if (F < 0.0f) steer = verAxis <= kAxisDeadZone;
    }
    if (verAxis > kAxisDeadZone || addSpeed) {
        // The push follows the gap to top speed, capped at 30. With a top speed of 40, standing
        // still gives 30 and F = 35 gives 5; above 40 it turns negative and holds the car back,
        // boost or not.
        const float a = std::min(carData.maxSpeed - F, kMaxThrottleGap);
        const float throttle = addSpeed ? 1.0f : verAxis;
        body->AddRelativeForce(Vector3(0.0f, 0.0f, a * g * throttle * m * carData.accelerationGain));
    }
    if (verAxis < -kAxisDeadZone || drift) {
        // Drift brakes fully even with the throttle open, so both forces can act in one step. With
        // maxSpeedInverse at -20 and full brake, F = 10 gives a factor of -30 and F = -20 gives 0,
        // which is where reversing stops gaining speed.
        const float brake = drift ? -1.0f : verAxis;
        body->AddRelativeForce(Vector3(0.0f, 0.0f, -(carData.maxSpeedInverse - F) * g * brake * m * carData.decelerationGain));
    }
    const float k = SteeringGain(F, carData.maxSpeed, carData.turnGain);
    if (steer && std::fabs(horAxis) > kAxisDeadZone) {
        float torque = g * k * horAxis * m;
        if (F < 0.0f) torque = -torque;
        body->AddRelativeTorque(Vector3(0.0f, torque, 0.0f));
    }
    DampTurn(*body, w0, bodyUpVector, g, k, m, F);
    // Grip is updated before the side force so that a drift starting now already slides in this
    // step. With g = 1, L = 2 and mass 1000, the force is -6000 at grip 3 but -2200 at 1.1.
    UpdateGrip(drift);
    body->AddRelativeForce(Vector3(-g * L * m * vehicleAdjGrip, 0.0f, 0.0f));
    // The body's own drag is set to 0, so this slows a coasting car. The test reads verAxis alone,
    // so boosting with the axis at rest still works against it.
    if (verAxis <= kAxisDeadZone) body->AddRelativeForce(Vector3(0.0f, 0.0f, -F * carData.drag * m));
    upsideDownTimer = 0.0f;
}

void Car::UpdateSpecific() {
    if (Data::pause || frozen) return;
    Rigidbody* body = rigidBody.get();
    if (!body) return;
    // Runs before the speed is refreshed, so the mark intensity comes from the previous frame's
    // currentSpeed.
    if (skidMarksActive) UpdateSkidMarks();
    if (driftSmokeActive) UpdateDriftSmoke();
    carData.currentSpeed = Vector3::Dot(body->velocity(), transform().forward());
    carData.currentSpeedPerc = carData.maxSpeed > 0.0f ? carData.currentSpeed / carData.maxSpeed : 0.0f;

    const VehicleInputController* input = controller.get();
    const float horAxis = input ? input->horAxis : 0.0f;
    const bool held = input && input->horAxisAsBool;
    const float dt = time().deltaTime();
    // Moves the visible wheels by 2 a second, centre to full lock in half a second; the steering
    // torque uses horAxis directly.
    if (horAxis > 0.1f) vehicleWheelTurn = std::min(1.0f, vehicleWheelTurn + 2.0f * dt);
    else if (horAxis < -0.1f) vehicleWheelTurn = std::max(-1.0f, vehicleWheelTurn - 2.0f * dt);
    if (!held) vehicleWheelTurn *= 0.9f;

    vehicleWheelSpin += carData.currentSpeed * 60.0f * dt;
    if (vehicleWheelSpin > 360.0f) vehicleWheelSpin -= 360.0f;
    else if (vehicleWheelSpin < -360.0f) vehicleWheelSpin += 360.0f;
    for (size_t i = 0; i < wheelList.size(); ++i) {
        SceneObject* wheel = wheelList[i].get();
        if (!wheel) continue;
        // The first two entries of wheelList are the steered wheels, so the list's order matters
        // here.
        const float turn = i < 2 ? vehicleWheelTurn * carData.maxWheelTurn : 0.0f;
        wheel->transform().SetLocalEulerAngles(Vector3(vehicleWheelSpin, turn, 0.0f));
    }
}

// --- the hero at the wheel -------------------------------------------------------------------

void Car::EnterVehicleSpecific() {
    CreateSkidMarks();
    CreateDriftSmoke();
    Wake();
}

void Car::ExitVehicleSpecific() {
    DestroySkidMarks();
    DestroyDriftSmoke();
}

void Car::KillSpecific(ProjectileData&, HitData&) {
    DestroySkidMarks();
    DestroyDriftSmoke();
    frozen = true;
}

void Car::CreateSkidMarks() {
    // Clearing first keeps a second call from doubling the marks. The three lists are filled
    // together and share the wheel's index; -1 means no mark laid yet.
    DestroySkidMarks();
    std::shared_ptr<Material> material;
    if (RenderSystem* render = world().GetSystem<RenderSystem>()) material = render->LoadMaterial(kSkidMaterial);
    for (size_t i = 0; i < wheelList.size(); ++i) {
        SceneObject* marks = world().CreateObject("Skidmark");
        auto* renderer = marks->AddComponent<MeshRenderer>();
        if (material) renderer->SetSharedMaterial(material);
        auto* script = marks->AddComponent<Skidmarks>();
        renderer->SetMesh(script->mesh());
        pSkidMarkObject.push_back(Ref<SceneObject>(marks));
        pSkidMarkScript.push_back(Ref<Skidmarks>(script));
        pSkidMarkLastIndex.push_back(-1);
    }
    skidMarksActive = true;
}

void Car::DestroySkidMarks() {
    for (const Ref<SceneObject>& marks : pSkidMarkObject)
        if (SceneObject* o = marks.get()) world().Destroy(o);
    pSkidMarkObject.clear();
    pSkidMarkScript.clear();
    pSkidMarkLastIndex.clear();
    skidMarksActive = false;
}

void Car::UpdateSkidMarks() {
    const VehicleInputController* input = controller.get();
    const bool drift = input && input->drift;
    const float intensity = std::min(0.7f, std::fabs(carData.currentSpeed) * 0.01f);
    for (size_t i = 0; i < pSkidMarkScript.size() && i < wheelList.size(); ++i) {
        Skidmarks* marks = pSkidMarkScript[i].get();
        SceneObject* wheel = wheelList[i].get();
        if (!marks || !wheel) continue;
        // The returned index is passed back on the next frame to continue the strip. A frame
        // without drift or ground contact resets it to -1, so no strip is carried across the gap.
        if (drift && hovering)
            pSkidMarkLastIndex[i] = marks->AddSkidMark(wheel->transform().position() - Vector3(0.0f, wheelRadiusList[i], 0.0f),
                                                       Vector3::up(), intensity, pSkidMarkLastIndex[i]);
        else
            pSkidMarkLastIndex[i] = -1;
    }
}

void Car::CreateDriftSmoke() {
    DestroyDriftSmoke();
    for (size_t i = 0; i < wheelList.size(); ++i) {
        SceneObject* wheel = wheelList[i].get();
        SceneObject* smoke = Loader::LoadTemplate(world(), kDriftSmoke, gameObject());
        // If the template cannot be loaded, the remaining wheels are skipped too; an empty list
        // then leaves driftSmokeActive false.
        if (!smoke) break;
        if (wheel) smoke->transform().SetPosition(wheel->transform().position() - Vector3(0.0f, wheelRadiusList[i], 0.0f));
        smoke->SetActive(false);
        pDriftSmokeObject.push_back(Ref<SceneObject>(smoke));
    }
    driftSmokeActive = !pDriftSmokeObject.empty();
}

void Car::DestroyDriftSmoke() {
    for (const Ref<SceneObject>& smoke : pDriftSmokeObject)
        if (SceneObject* o = smoke.get()) world().Destroy(o);
    pDriftSmokeObject.clear();
    driftSmokeActive = false;
}

void Car::UpdateDriftSmoke() {
    const VehicleInputController* input = controller.get();
    const bool show = hovering && input && input->drift;
    for (const Ref<SceneObject>& smoke : pDriftSmokeObject)
        if (SceneObject* o = smoke.get(); o && o->activeSelf() != show) o->SetActive(show);
}

}  // namespace rv
