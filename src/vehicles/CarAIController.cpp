/*
 * Steers a car along its CarRoute by turning the offset to the current way point into the same
 * axis values a player would give. ControllerUpdate picks or advances the way point, derives the
 * steering from the angle to it, then chooses a wanted speed from the bends and from what
 * LaneBlocked finds. It applies no force itself: Car's physics step turns the axes into motion. It
 * also wakes a parked car, since a frozen one ignores its inputs.
 */
#include "vehicles/CarAIController.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Car.h"
#include "vehicles/CarRoute.h"

namespace rv {

RV_COMPONENT_KIND(CarAIController);

namespace {

// What a driver brakes for: people, cars and props in the lane (not the road itself).
constexpr uint32_t kLaneMask = LayerBit(GameLayers::Ravozi) | LayerBit(GameLayers::Enemies) |
                               LayerBit(GameLayers::Vehicles) | LayerBit(GameLayers::Destructibles);

}  // namespace

// A point 15 degrees to the right gives 0.5; from 30 degrees on the lock is full.
float CarAIController::SteerFor(float anAngle) { return std::clamp(anAngle / kFullLockAngle, -1.0f, 1.0f); }

// A gap of 3 or more is full throttle or full brake. Wanting 9 at speed 7.5 gives 0.5; wanting 0
// at speed 1.5 gives -0.5.
float CarAIController::ThrottleFor(float aForwardSpeed, float aWanted) {
    return std::clamp((aWanted - aForwardSpeed) / 3.0f, -1.0f, 1.0f);
}

void CarAIController::Initialize() {
    car = gameObject()->GetComponent<Car>();
    route = gameObject()->GetComponent<CarRoute>();
    if (!route) Log::Info("CarAIController", Str(gameObject()->name(), " has no lane to drive: it stays parked"));
}

bool CarAIController::LaneBlocked() const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return false;
    const Transform& t = transform();
    // The ray starts 2.6 ahead and 0.8 up, so with kLookAhead it reaches 11.6 from the car's
    // origin. Hits on the car's own children do not count as a blocked lane.
    const Vector3 from = t.position() + Vector3(0.0f, 0.8f, 0.0f) + t.forward() * 2.6f;
    RaycastHit hit;
    if (!physics->Raycast(from, t.forward(), hit, kLookAhead, kLaneMask)) return false;
    SceneObject* other = hit.gameObject();
    return other && !other->transform().IsChildOf(t);
}

void CarAIController::ControllerUpdate() {
    Reset();
    Car* c = car.get();
    CarRoute* r = route.get();
    if (!c || !r || r->points.empty() || c->vehicleData.destroyed) return;
    if (c->frozen) c->Wake();
    const Transform& t = transform();
    const Vector3 position = t.position();
    if (waypoint < 0) {
        waypoint = r->Nearest(position);
        // Start towards the point after the nearest when the nearest is already behind.
        const Vector3 to = r->points[static_cast<size_t>(waypoint)] - position;
        if (Vector3::Dot(to, t.forward()) < 0.0f && r->Next(waypoint) >= 0) waypoint = r->Next(waypoint);
    }
    Vector3 to = r->points[static_cast<size_t>(waypoint)] - position;
    // Height is dropped so that a point above or below the car can still come within kReach.
    to.y = 0.0f;
    if (to.magnitude() < kReach) {
        waypoint = r->Next(waypoint);
        if (waypoint < 0) {
            verAxis = -1.0f;  // the end of an open route: stop there
            return;
        }
        to = r->points[static_cast<size_t>(waypoint)] - position;
        to.y = 0.0f;
    }
    Vector3 forward = t.forward();
    forward.y = 0.0f;
    const float angle = Vector3::SignedAngle(forward, to, Vector3::up());
    const float forwardSpeed = c->rigidBody ? Vector3::Dot(c->rigidBody->velocity(), t.forward()) : 0.0f;
    horAxis = SteerFor(angle);
    horAxisAsBool = std::fabs(horAxis) > 0.1f;
    // Slow for the corner ahead before reaching it: the turn there is the bend from this leg to the next.
    bool corner = std::fabs(angle) > kCornerAngle;
    // With the car heading north and the next leg running east, the 90 degree bend exceeds
    // kCornerAngle, so within 16 of the point the wanted speed falls from 9 to 4.
    if (const int next = r->Next(waypoint); next >= 0 && to.magnitude() < kBrakeDistance) {
        Vector3 leg = r->points[static_cast<size_t>(next)] - r->points[static_cast<size_t>(waypoint)];
        leg.y = 0.0f;
        if (Vector3::Angle(to, leg) > kCornerAngle) corner = true;
    }
    // An obstacle outranks a corner. At a standstill a wanted speed of 0 gives zero throttle, so
    // the car waits instead of backing away.
    const float wanted = LaneBlocked() ? 0.0f : corner ? kCornerSpeed : kCruiseSpeed;
    verAxis = ThrottleFor(forwardSpeed, wanted);
    verAxisAsBool = verAxis != 0.0f;
}

}  // namespace rv
