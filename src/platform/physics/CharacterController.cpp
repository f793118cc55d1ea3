/*
 * Moves an upright capsule through the physics world by sweeping it instead of simulating forces.
 * Move first pushes the capsule out of overlaps, then sends it through Slide upwards, sideways and
 * downwards, with an extra lift and drop when it may climb a step. Slide asks Sweep for the
 * nearest obstacle, stops just short of it and turns the rest of the motion along the surface. All
 * this works on a local position; the transform and the physics object follow once at the end, and
 * only then do the recorded hits reach the object's components.
 */
#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(CharacterController);

namespace {
// Sweeps per pass. Motion still left after the last one is dropped, which bounds the work in
// corners where each slide meets another wall.
constexpr int kMaxSlideIterations = 5;
// Distance kept back from a hit along the move, so the next sweep starts clear of the surface.
constexpr float kContactGap = 0.005f;
constexpr int kDepenetrationIterations = 4;

// The nearest solid thing the swept capsule meets, approaching it (touching surfaces the capsule
// slides along or leaves are not hits).
struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    // `direction` must have unit length, because addSingleResult compares its dot product with a
    // fixed threshold.
    CapsuleSweep(const PhysicsWorld& physics, const btCollisionObject* self, int layer, const btVector3& direction)
        : physics(physics), self(self), layer(layer), direction(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o->getUserIndex() == PhysicsObjectKind::Trigger) return false;
        // The user pointer is a Rigidbody for a Body and a Collider otherwise, so the kind has to
        // be checked before the cast.
        int other = o->getUserIndex() == PhysicsObjectKind::Body ? static_cast<const Rigidbody*>(o->getUserPointer())->gameObject()->layer()
                                                                 : static_cast<const Collider*>(o->getUserPointer())->gameObject()->layer();
        return physics.LayersCollide(layer, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet may give the normal in the hit object's own frame; the comparison with
        // `direction` needs it in world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the unchanged fraction ignores this contact without ending the search, so a
        // floor being slid along (dot near 0) can't hide a wall farther on.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        // For a child of a compound shape Bullet sets the part to -1 and puts the child's index in
        // the triangle field; a real mesh triangle has a part of 0 or more and is passed on as -1.
        int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart < 0 ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        if (!c || c->isTrigger) return m_closestHitFraction;
        // Lowering the fraction makes Bullet drop farther hits, so the last one accepted is the
        // nearest.
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = n.normalized();
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
    const PhysicsWorld& physics;
    const btCollisionObject* self;
    int layer;
    btVector3 direction;
    Collider* collider = nullptr;
    btVector3 normal, point;
};

struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
    PenetrationProbe(const PhysicsWorld& physics, const btCollisionObject* self, const btCollisionObject* probe, int layer)
        : physics(physics), self(self), probe(probe), layer(layer) {}
    // Filters as the sweep does, but leaves out two objects: the controller's own and the
    // temporary probe.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o == probe || o->getUserIndex() == PhysicsObjectKind::Trigger) return false;
        int other = o->getUserIndex() == PhysicsObjectKind::Body ? static_cast<const Rigidbody*>(o->getUserPointer())->gameObject()->layer()
                                                                 : static_cast<const Collider*>(o->getUserPointer())->gameObject()->layer();
        return physics.LayersCollide(layer, other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        // Bullet's distance is negative in an overlap. As `deepest` starts at 0, contacts that are
        // merely close are dropped here.
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from body 1 towards body 0: out of the other shape when the probe is 0.
        push = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const PhysicsWorld& physics;
    const btCollisionObject* self;
    const btCollisionObject* probe;
    int layer;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};
}  // namespace

void CharacterController::DescribeFields(FieldTable& fields) {
    DescribeColliderFields<CharacterController>(fields);
    fields.Add("height", &CharacterController::height)
        .Add("radius", &CharacterController::radius)
        .Add("slopeLimit", &CharacterController::slopeLimit)
        .Add("stepOffset", &CharacterController::stepOffset)
        .Add("skinWidth", &CharacterController::skinWidth)
        .Add("minMoveDistance", &CharacterController::minMoveDistance)
        .Add("detectCollisions", &CharacterController::detectCollisions);
}

// Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A height below the
// diameter gives 0, a sphere.
float CharacterController::halfSegment() const { return std::max(0.0f, height * 0.5f - radius); }

// The offset turns with the object but ignores its scale, as the capsule itself does. PlaceAt
// undoes exactly this sum.
Vector3 CharacterController::capsuleCenter() const { return transform().position() + transform().rotation() * center; }

Vector3 CharacterController::bottomSphereCenter() const { return capsuleCenter() - Vector3::up() * halfSegment(); }

Vector3 CharacterController::topSphereCenter() const { return capsuleCenter() + Vector3::up() * halfSegment(); }

btCollisionShape* CharacterController::BuildShape(const Vector3&) const {
    // The capsule stays upright and unscaled, whatever its object does.
    return new btCapsuleShape(std::max(radius, 0.001f), 2.0f * halfSegment());
}

ShapeSignature CharacterController::Signature() const {
    ShapeSignature s;
    // skinWidth is left out because it widens only the capsules used for sweeps and overlap tests,
    // not the built shape.
    s.values = {5, radius, height, detectCollisions ? 1.0f : 0.0f};
    return s;
}

bool CharacterController::ContainsLocalPoint(const Vector3& p, const Vector3&) const {
    // `p` is in the rotated frame; the capsule is upright in world space, but only yaw turns
    // characters, which leaves the vertical axis alone.
    Vector3 onAxis{0.0f, Mathf::Clamp(p.y, -halfSegment(), halfSegment()), 0.0f};
    return (p - onAxis).sqrMagnitude() <= radius * radius;
}

float CharacterController::ScaledVolume(const Vector3&) const {
    return Mathf::PI * radius * radius * (2.0f * halfSegment() + 4.0f / 3.0f * radius);
}

CharacterController::SweepResult CharacterController::Sweep(const Vector3& from, const Vector3& to) const {
    SweepResult result;
    Vector3 motion = to - from;
    float length = motion.magnitude();
    // Too short to give a dependable direction in the division below; the caller gets the same
    // answer as for a free path.
    if (length < 1e-7f) return result;
    btCapsuleShape capsule(radius + skinWidth, 2.0f * halfSegment());
    CapsuleSweep callback(*physicsWorld(), standaloneObject(), gameObject()->layer(), ToBt(motion / length));
    physicsWorld()->dynamicsWorld()->convexSweepTest(&capsule, ToBt(from, Quaternion::identity()), ToBt(to, Quaternion::identity()),
                                                     callback);
    if (!callback.collider) return result;
    result.hit = true;
    // The fraction runs from 0 to 1 along the path: 0.25 of a 2 unit move is 0.5.
    result.distance = callback.m_closestHitFraction * length;
    result.point = FromBt(callback.point);
    result.normal = FromBt(callback.normal);
    result.collider = callback.collider;
    return result;
}

void CharacterController::Depenetrate(Vector3& position) const {
    // Something moved into the capsule since the last move (a platform, a spawned object):
    // push out along the deepest contact, a few times.
    btCapsuleShape capsule(radius + skinWidth * 0.5f, 2.0f * halfSegment());
    // Used only for the query and never added to the world, so it can share the stack with its
    // shape.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        probe.setWorldTransform(ToBt(position, Quaternion::identity()));
        PenetrationProbe callback(*physicsWorld(), standaloneObject(), &probe, gameObject()->layer());
        physicsWorld()->dynamicsWorld()->contactTest(&probe, callback);
        // The probe is widened by half the skin and sweeps by all of it, so a capsule resting
        // where a sweep left it doesn't count as overlapping.
        if (callback.deepest <= 1e-5f) return;
        // Only the deepest contact is resolved per round, since leaving one shape may push the
        // capsule into another; the next round tests again. An overlap of 0.03 moves it by 0.035.
        position += FromBt(callback.push) * (callback.deepest + kContactGap);
    }
}


// Carries the capsule centre along `motion` and returns where it ends, adding to `flags` and
// `hits` on the way. The caller clears both; `landedNormal` is written only by the Down pass.
Vector3 CharacterController::Slide(Vector3 position, Vector3 motion, Pass pass, CollisionFlags& flags, std::vector<PendingHit>& hits,
                                   Vector3* landedNormal) const {
    const Vector3 original = motion;
    // Compared with a normal's y, which is the cosine of the slope. A limit of 45 degrees gives
    // about 0.7070, and the small allowance lets a slope of exactly 45 pass.
    const float walkable = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    for (int i = 0; i < kMaxSlideIterations && motion.sqrMagnitude() > 1e-12f; ++i) {
        float length = motion.magnitude();
        Vector3 direction = motion / length;
        SweepResult r = Sweep(position, position + motion);
        if (!r.hit) {
            position += motion;
            break;
        }
        // A hit at 0.3 allows 0.295 of travel. One nearer than the gap allows none, so the capsule
        // is never moved backwards.
        float travel = std::max(0.0f, r.distance - kContactGap);
        position += direction * travel;
        Vector3 remaining = direction * (length - travel);
        // The pass names the side: rising hits are above, sideways ones the sides, falling ones below.
        flags |= pass == Pass::Up ? CollisionFlags::Above : pass == Pass::Side ? CollisionFlags::Sides : CollisionFlags::Below;
        // Kept as a Ref because the hit is delivered after the move, when an earlier callback may
        // have destroyed the collider.
        hits.push_back({Ref<Collider>(r.collider), r.point, r.normal, direction, travel});
        const Vector3& n = r.normal;
        bool ground = n.y >= walkable && n.y > 0.0f;
        // A ceiling ends the rise; the capsule doesn't slide along it.
        if (pass == Pass::Up) break;
        if (pass == Pass::Down) {
            // Walkable ground stops the fall outright, so a character standing on a gentle slope
            // doesn't creep downhill.
            if (ground) {
                if (landedNormal) *landedNormal = n;
                break;
            }
            // Too steep to stand on: keep falling along the surface. The normal is still reported,
            // so the caller can tell this from a proper landing.
            if (landedNormal) *landedNormal = n;
            remaining = Vector3::ProjectOnPlane(remaining, n);
        } else if (ground) {
            // Follows the slope, uphill included: (1, 0, 0) on a 30 degree rise becomes about
            // (0.75, 0.43, 0).
            remaining = Vector3::ProjectOnPlane(remaining, n);
        } else {
            // Too steep to walk: a wall. Slide along it without gaining height.
            Vector3 wall = Vector3(n.x, 0.0f, n.z).normalized();
            // A normal pointing straight down has no sideways part to slide along, so the rest of
            // the move is dropped.
            remaining = wall == Vector3::zero() ? Vector3::zero() : Vector3::ProjectOnPlane(remaining, wall);
            // `wall` is level, so the projection leaves y alone; this removes any climb gained on
            // a slope earlier in the pass.
            remaining.y = std::min(remaining.y, 0.0f);
        }
        // Never let a slide turn the move back on itself.
        if (Vector3::Dot(remaining, original) <= 0.0f) break;
        motion = remaining;
    }
    return position;
}

void CharacterController::PlaceAt(const Vector3& capsule) {
    transform().SetPosition(capsule - transform().rotation() * center);
    if (physicsWorld()) physicsWorld()->SyncCollider(*this);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    float dt = time().deltaTime();
    // Checked before anything is changed, so a NaN or infinity never reaches the transform or the
    // sweeps.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController", Str("refused a non-finite move on \"", gameObject()->name(), "\""));
        return collisionFlags_;
    }
    // Without physics the object still moves, straight through everything; the error is logged
    // once per controller.
    if (!physicsWorld() || !standaloneObject()) {
        if (!warnedNoPhysics_) {
            Log::Error("CharacterController", Str("\"", gameObject()->name(), "\" moves without collisions: no physics in this world"));
            warnedNoPhysics_ = true;
        }
        transform().SetPosition(transform().position() + motion);
        collisionFlags_ = CollisionFlags::None;
        velocity_ = dt > 0.0f ? motion / dt : Vector3::zero();
        return collisionFlags_;
    }
    // The flags keep the last move's result here, so a tiny move doesn't erase a recorded ground
    // contact.
    if (motion.sqrMagnitude() < minMoveDistance * minMoveDistance) {
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }
    PhysicsWorld& physics = *physicsWorld();
    physics.FlushDirty();
    // The object may have been placed since the last move; sweeps must not hit our old pose.
    physics.SyncCollider(*this);

    // Taken before the push out of overlaps, so velocity_ includes that push; the passes start
    // from `begin`.
    const Vector3 start = capsuleCenter();
    Vector3 begin = start;
    Depenetrate(begin);
    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    // Steps are tried only when moving sideways from the ground without rising, so a jump isn't
    // lifted onto ledges. isGrounded() is read before this move replaces the flags.
    const bool tryStep = stepOffset > 0.0f && horizontal.sqrMagnitude() > 1e-12f && motion.y <= 0.0f && isGrounded();
    const float walkable = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;

    CollisionFlags flags = CollisionFlags::None;
    // The lists live on between moves for their room; a hit callback that moves this controller
    // again finds them taken and uses fresh ones.
    std::vector<PendingHit> hits = std::move(hitScratch_);
    std::vector<PendingHit> liftHits = std::move(liftHitScratch_);
    hits.clear();
    // Runs the whole move from `begin` and resets flags and hits first, so a refused try leaves no
    // trace in the next. Returns the end position and whether it is acceptable.
    auto attempt = [&](bool step) {
        flags = CollisionFlags::None;
        hits.clear();
        Vector3 p = begin;
        if (up > 0.0f) p = Slide(p, Vector3::up() * up, Pass::Up, flags, hits, nullptr);
        float lift = 0.0f;
        if (step) {
            // The lift isn't motion the caller asked for, so its flags and hits are thrown away.
            CollisionFlags ignored = CollisionFlags::None;
            liftHits.clear();
            Vector3 lifted = Slide(p, Vector3::up() * stepOffset, Pass::Up, ignored, liftHits, nullptr);
            // A low ceiling may cut the lift short, so the drop uses the height really gained:
            // with 0.2 of a 0.3 step and 0.1 of downward motion it is 0.3.
            lift = lifted.y - p.y;
            p = lifted;
        }
        p = Slide(p, horizontal, Pass::Side, flags, hits, nullptr);
        Vector3 landed = Vector3::zero();
        if (lift + down > 0.0f) p = Slide(p, Vector3::down() * (lift + down), Pass::Down, flags, hits, &landed);
        // A step that ends higher on ground too steep to walk was a climb: refuse it.
        bool steepClimb = step && lift > 0.0f && p.y > begin.y + 1e-4f && !(landed.y >= walkable && landed.y > 0.0f);
        return std::pair<Vector3, bool>(p, !steepClimb);
    };
    auto [end, accepted] = attempt(tryStep);
    // The step led onto ground too steep to walk, so the same motion is repeated without the lift
    // and its results replace the first try's.
    if (tryStep && !accepted) end = attempt(false).first;

    PlaceAt(end);
    collisionFlags_ = flags;
    // Measured from the distance really covered, so a capsule held by a wall shows no speed into
    // it.
    velocity_ = dt > 0.0f ? (end - start) / dt : Vector3::zero();

    // Hits go out after the move so a callback sees the capsule where it ended.
    Ref<SceneObject> self(gameObject());
    for (const PendingHit& h : hits) {
        Collider* other = h.collider.get();
        // A callback for an earlier hit may have destroyed the other collider or this object.
        if (!other || !self) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = h.direction;
        hit.moveLength = h.length;
        const auto& components = gameObject()->components();
        // Goes by index and reads the size each time, because a callback may add components while
        // the loop runs.
        for (size_t i = 0; self && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isActiveAndEnabled() || c->isDestroyPending()) continue;
            // A standard exception from one component is logged and the others still get the hit.
            try {
                c->OnControllerColliderHit(hit);
            } catch (const std::exception& e) {
                Log::Error("CharacterController", Str("OnControllerColliderHit of ", c->typeName(), " failed: ", e.what()));
            }
            // hit.collider is a plain pointer, so once a callback has destroyed the collider no
            // further component may receive this hit.
            if (!h.collider) break;
        }
    }
    hits.clear();  // let go of the handles; keep the room
    liftHits.clear();
    hitScratch_ = std::move(hits);
    liftHitScratch_ = std::move(liftHits);
    // If a callback moved this controller again, this is the flags of that later move.
    return collisionFlags_;
}

}  // namespace rv
