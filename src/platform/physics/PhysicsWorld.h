#pragma once
// The Bullet simulation of one world: stepped once per fixed step after every FixedUpdate, then
// trigger and collision callbacks. Holds the 32x32 layer collision matrix and answers the scene
// queries (rays, sphere casts, overlaps) against one-way layer masks: an object is found when its
// layer's bit is set in the mask. Queries see the poses of the last step, plus bodies and
// colliders added since; call SyncTransforms first to see transforms moved since.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;
struct btDbvtNode;
class btEmptyShape;

namespace rv {

class Collider;
class Rigidbody;
class CharacterController;
class World;
class Transform;
struct Collision;

class PhysicsWorld : public WorldSystem {
public:
    // Layers hit by default: all but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Casts without a length reach this far.
    static constexpr float kMaxCastDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(World& world) override;
    void OnAfterUpdate(World& world) override;

    // --- settings ---------------------------------------------------------------------------------
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    // Whether queries report triggers when they do not say (default: they do not).
    bool queriesHitTriggers = false;
    // Symmetric: layers a and b stop (or start again) colliding and touching.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;
    // Mask of the layers that layer `a` collides with.
    uint32_t collisionMask(int layer) const;

    // --- queries ------------------------------------------------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kMaxCastDistance,
                 uint32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxCastDistance,
                 uint32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxCastDistance,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the direction; colliders it overlaps at the start are not reported.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = kMaxCastDistance, uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose surface (or inside) lies within `radius` of `center`. Valid this frame.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Brings every collider and kinematic body to its transforms and fields now. Each step does
    // the same for what can have changed: colliders whose transforms moved or that are new, and
    // the colliders of awake or kinematic bodies (a collider at rest reads changed shape fields
    // when it next moves, or here).
    void SyncTransforms();

    // --- for the physics components -------------------------------------------------------------
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkBodyDirty(Rigidbody& body);
    // Rebuilds bodies whose colliders changed; every Bullet use starts with it.
    void FlushDirty();
    // Moves a standalone collider's Bullet object to its transform.
    void SyncCollider(Collider& collider);
    btDiscreteDynamicsWorld* dynamicsWorld() const { return world_.get(); }
    // Whether a query or sweep should consider this collider at all.
    bool QueryAccepts(const Collider& collider, uint32_t layerMask, bool hitTriggers) const;
    bool ResolveTriggers(QueryTriggerInteraction triggers) const {
        return triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    // The collider behind a Bullet object (and child index for a body's compound shape).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // Broad-phase and near-phase rule: layers, static pairs, triggers.
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Pairs touching or overlapping after the last step.
    size_t contactPairCount() const { return pairCount_; }
    // Ray, sweep and overlap queries answered since the world was made (benchmarks count casts with it).
    uint64_t queryCount() const { return queryCount_; }
    // Collision records built for callbacks since the world began (none for pairs whose
    // components handle no collision callback).
    uint64_t collisionsBuilt() const { return collisionsBuilt_; }

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
    };
    // Two colliders touching (or overlapping, for triggers), kept from step to step and refreshed
    // in place; `a` has the lower instance id.
    struct PairState {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
        uint64_t enteredStep = 0;
        uint64_t seenStep = 0;       // the last step whose contacts included it
        bool awake = false;          // either side's Bullet object was awake that step
        bool collecting = false;     // its contacts are being refreshed this step
        Vector3 relativeVelocity;    // a minus b
        std::vector<std::pair<Vector3, Vector3>> points;  // (point, normal towards a)
        std::vector<float> separations;
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        PairKey key;
        uint32_t exitIndex;  // into exiting_, for exits
    };

    void AdoptExisting(World& world);
    void RebindCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void BuildStandalone(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);
    void SyncBeforeStep(float dt);
    // Colliders first (all of them, or those that can have changed), then the bodies.
    void SyncColliders(bool all);
    void RefreshCollider(Collider& collider);
    void SyncBodies();
    void WriteBackAfterStep();
    void GatherPairs();
    // The slot of the pair (a, b), made when new, marked as seen this step.
    size_t TouchPair(Collider& a, Collider& b, bool trigger, bool awake);
    // Drops the pair in `index`, moving it to `ending` when given.
    void RemovePairAt(size_t index, std::vector<PairState>* ending);
    void DeliverEvents();
    void DeliverExitsFor(Collider& collider);
    void Deliver(EventKind kind, const PairState& pair, bool withContacts);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t layerMasks_[32];
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btEmptyShape> emptyShape_;
    std::vector<Collider*> colliders_;
    uint64_t nextColliderSerial_ = 1;
    // Transforms of registered colliders that moved (or were added) since the last sync.
    std::vector<Transform*> moved_;
    std::vector<Collider*> toRefresh_;
    uint64_t syncSerial_ = 0;
    std::vector<Rigidbody*> bodies_;
    // The live pairs in the first pairCount_ slots; slots past it are reused for new pairs.
    std::vector<PairState> pairs_;
    size_t pairCount_ = 0;
    uint64_t queryCount_ = 0;
    std::unordered_map<PairKey, uint32_t, PairKeyHash> pairIndex_;
    uint64_t stepSerial_ = 0;
    std::vector<PendingEvent> events_;
    // What each contact manifold (by its place in Bullet's list) gave the last time it was read.
    // Bullet leaves the manifold of two sleeping objects untouched, so one that slept then and
    // sleeps now gives the same pair again without its points being read.
    struct ManifoldSeen {
        const void* manifold = nullptr;
        const btCollisionObject* o0 = nullptr;
        const btCollisionObject* o1 = nullptr;
        int points = 0;
        uint64_t step = 0;
        bool asleep = false;
        bool touched = false;  // it gave one pair, in `slot` with `key`, of colliders c0 and c1
        bool trigger = false;
        uint32_t slot = 0;
        PairKey key;
        const Collider* c0 = nullptr;
        const Collider* c1 = nullptr;
    };
    std::vector<ManifoldSeen> manifoldsSeen_;
    std::vector<const btDbvtNode*> rayStack_;  // the closest-hit ray walk's, kept between rays
    bool TouchSleepingAgain(const ManifoldSeen& seen);
    std::vector<PairState> exiting_;
    // Collision records handed to callbacks, one per nesting level (a callback may end contacts
    // and so deliver more while its own record is still in use).
    std::vector<std::unique_ptr<Collision>> collisionScratch_;
    int deliveryDepth_ = 0;
    bool adopted_ = false;
    bool anyDirty_ = false;
    float lastStep_ = 0.02f;
    uint64_t collisionsBuilt_ = 0;
};

}  // namespace rv
