/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. On each fixed step,
 * transforms, fields and pending forces go into Bullet, Bullet advances once, poses come back, and
 * the contacts are gathered into pairs from which enter, stay and exit callbacks are sent. Changes
 * to a body mark it dirty, and dirty bodies are rebuilt together before the next step or query, so
 * a Bullet body must not be held across calls. Transform versions tell poses written here from
 * moves made elsewhere. Queries run on the same Bullet world and share one layer and trigger
 * filter.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(PhysicsWorld, SystemOrder::Physics,
                   [](World& w, const EngineConfig&) -> WorldSystem* { return w.AddSystem<PhysicsWorld>(); });

namespace {

// Contacts closer than this count as touching for collision callbacks (Bullet keeps resting
// contacts a hair apart); triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
// Below this sliding speed at a contact the static friction applies.
constexpr float kStaticFrictionSpeed = 0.1f;
// Rays use GJK for convex shapes (exact normals) and skip the back faces of meshes.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// The user index decides what the user pointer is, so it has to be read before the cast. A body
// answers with the layer of its own object, whatever layers the colliders below it are on.
int ObjectLayer(const btCollisionObject* o) {
    if (o->getUserIndex() == PhysicsObjectKind::Body)
        return static_cast<const Rigidbody*>(o->getUserPointer())->gameObject()->layer();
    return static_cast<const Collider*>(o->getUserPointer())->gameObject()->layer();
}

bool IsDynamicBody(const btCollisionObject* o) {
    return o->getUserIndex() == PhysicsObjectKind::Body && !o->isStaticOrKinematicObject();
}

// A trigger counts as movable when it rides on a body. A trigger without one counts as fixed, like
// a static collider, even though its transform can still be changed by hand.
bool CanMove(const btCollisionObject* o) {
    int kind = o->getUserIndex();
    if (kind == PhysicsObjectKind::Body || kind == PhysicsObjectKind::Character) return true;
    if (kind == PhysicsObjectKind::Trigger) return static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody() != nullptr;
    return false;
}

class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld& physics) : physics_(physics) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Installing a filter callback replaces Bullet's own group and mask test, so it is
        // repeated here. Bodies without colliders are added with group 0 and mask 0 and drop out
        // at this point.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return physics_.ShouldPair(static_cast<btCollisionObject*>(p0->m_clientObject),
                                   static_cast<btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& physics_;
};

// The dispatcher knows its world so the near phase can apply the same rule as the broad phase
// after layers or the matrix changed.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& physics)
        : btCollisionDispatcher(configuration), physics(physics) {
        setNearCallback(&FilteringDispatcher::NearCallback);
    }
    const PhysicsWorld& physics;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto& self = static_cast<FilteringDispatcher&>(dispatcher);
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.physics.ShouldPair(a, b)) {
            // A pair the broad phase already holds is not filtered again there, so its old
            // contacts could outlive a layer change. Emptying the manifolds keeps the solver and
            // GatherPairs from using them.
            if (pair.m_algorithm) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

// Bullet's step walks every body to predict its motion and every collision object to save the
// poses of kinematic ones, the sleeping bodies and the city's thousands of static colliders
// included. A sleeping body is left where it lies (it is not integrated, and with no damping
// its resting velocity stays as it is), so only awake bodies are predicted; the kinematic ones
// are known to the physics world and handed in.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Set by PhysicsWorld's constructor. Bullet derives a kinematic body's velocity from its
    // change of pose in this call, and that velocity is what lets a moving platform push or carry
    // what touches it.
    std::function<void(btScalar)> saveKinematicPoses;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
    void saveKinematicState(btScalar timeStep) override {
        if (saveKinematicPoses) saveKinematicPoses(timeStep);
    }

public:
    // Each step brings the bounds of the awake objects up to date, looking at every object for
    // it. A static collider never wakes (only our code sets its state, before adding it), so the
    // walk goes over the others only, in the world's order, listed again when objects come or go.
    void updateAabbs() override {
        // The base version visits each object; the constructor of PhysicsWorld switches this flag
        // off so that the shorter walk below is used.
        if (m_forceUpdateAllAabbs) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        if (mayWakeStale_) {
            mayWake_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                // Rigid bodies stay on the list even while asleep because a contact or force can
                // wake them. Characters are kinematic, not static, and a trigger on a body has
                // deactivation disabled, so both stay on the list too.
                const bool restingStatic = o->getInternalType() != btCollisionObject::CO_RIGID_BODY && o->isStaticObject() &&
                                           o->getActivationState() == ISLAND_SLEEPING;
                if (!restingStatic) mayWake_.push_back(o);
            }
            mayWakeStale_ = false;
        }
        for (btCollisionObject* o : mayWake_)
            if (o->isActive()) updateSingleAabb(o);
    }
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        // The list holds raw pointers. Marking it stale on each add and remove makes updateAabbs
        // list the objects again before it reads them, so a removed object is not touched. The
        // overrides below do the same for rigid bodies.
        mayWakeStale_ = true;
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        mayWakeStale_ = true;
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* body) override {
        mayWakeStale_ = true;
        btDiscreteDynamicsWorld::addRigidBody(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        mayWakeStale_ = true;
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }
    void removeRigidBody(btRigidBody* body) override {
        mayWakeStale_ = true;
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

private:
    std::vector<btCollisionObject*> mayWake_;
    bool mayWakeStale_ = true;
};

// Shapes built for a collider carry it as their user pointer, which gives the answer directly.
// Otherwise a standalone object names its collider itself, and a body is resolved through the
// child index of the wrapper.
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (const void* p = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(p);
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() != PhysicsObjectKind::Body) return static_cast<const Collider*>(o->getUserPointer());
    return PhysicsWorld::ColliderOf(o, w->m_index);
}

// Bullet asks this for every contact point it finds, each step: the place to combine the two
// colliders' materials and to choose static or sliding friction.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                      int) {
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    PhysicMaterial m0 = c0 ? c0->material : PhysicMaterial{};
    PhysicMaterial m1 = c1 ? c1->material : PhysicMaterial{};
    // Builds the velocity of side 0 relative to side 1 at the contact, spin included. An object
    // that is not a rigid body adds nothing, so it counts as standing still here.
    btVector3 v(0, 0, 0);
    if (const btRigidBody* b = btRigidBody::upcast(w0->getCollisionObject()))
        v += b->getVelocityInLocalPoint(cp.getPositionWorldOnA() - b->getCenterOfMassPosition());
    if (const btRigidBody* b = btRigidBody::upcast(w1->getCollisionObject()))
        v -= b->getVelocityInLocalPoint(cp.getPositionWorldOnB() - b->getCenterOfMassPosition());
    // Removing the part along the normal leaves the sliding speed. With v = (3, -2, 0) and normal
    // (0, 1, 0) this is (3, 0, 0), squared 9, well above 0.01, so dynamic friction applies; with v
    // = (0.05, -2, 0) it is 0.0025 and static friction applies.
    btVector3 tangential = v - cp.m_normalWorldOnB * v.dot(cp.m_normalWorldOnB);
    bool resting = tangential.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed;
    cp.m_combinedFriction = PhysicMaterial::Combine(resting ? m0.staticFriction : m0.dynamicFriction, m0.frictionCombine,
                                                    resting ? m1.staticFriction : m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution = PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

template <typename Hook>
void DeliverTo(SceneObject* target, const char* hookName, uint8_t hookBit, Hook hook) {
    // Nothing is delivered to an object that is going away or switched off. The reference taken
    // next is tested on each round of the loop, since a callback can end the object's life.
    if (!target || target->isDestroyPending() || !target->activeInHierarchy()) return;
    Ref<SceneObject> guard(target);
    const auto& components = target->components();
    // A callback may add components (walk by index) or destroy this object (deferred; checked).
    for (size_t i = 0; guard && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(c->physicsHooks() & hookBit) || !c->isActiveAndEnabled() || c->isDestroyPending()) continue;
        // Each callback has its own try block, so one that throws a standard exception is logged
        // and the remaining components still get theirs.
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Log::Error("PhysicsWorld", Str(hookName, " of ", c->typeName(), " on \"", target->name(), "\" failed: ", e.what()));
        }
    }
}

// The objects told about a collider's contacts: its own, and its body's when that is another.
template <typename Hook>
void DeliverToReceivers(Collider& collider, const char* hookName, uint8_t hookBit, Hook hook) {
    // The body's object is read before the first delivery, because a callback may change what the
    // collider is attached to. The second delivery is skipped if the collider has gone in the
    // meantime, or if both objects are the same, which would tell it twice.
    Ref<Collider> guard(&collider);
    SceneObject* own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    SceneObject* bodyObject = body ? body->gameObject() : nullptr;
    DeliverTo(own, hookName, hookBit, hook);
    if (guard && bodyObject && bodyObject != own) DeliverTo(bodyObject, hookName, hookBit, hook);
}

// A body's velocity comes first, then that of the last Move for a character; anything else counts
// as standing still.
Vector3 VelocityOf(const Collider* c) {
    if (!c) return {};
    if (Rigidbody* b = c->attachedRigidbody()) return b->velocity();
    if (auto* cc = ComponentCast<CharacterController>(c)) return cc->velocity();
    return {};
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    for (uint32_t& m : layerMasks_) m = kAllLayers;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    auto stepped = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    // The lambda reads bodies_ at the time of the step, so bodies that come and go later need no
    // further setup. Bodies that are registered but not built yet have no Bullet body and are
    // passed over.
    stepped->saveKinematicPoses = [this](btScalar timeStep) {
        for (Rigidbody* b : bodies_)
            if (b->body_ && b->body_->isKinematicObject() && b->body_->getActivationState() != ISLAND_SLEEPING)
                b->body_->saveKinematicState(timeStep);
    };
    world_ = std::move(stepped);
    filter_ = std::make_unique<LayerFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    // Static colliders are kept asleep and their bounds refreshed only when they move.
    world_->setForceUpdateAllAabbs(false);
    emptyShape_ = std::make_unique<btEmptyShape>();
    // This is one global of the Bullet library, shared by all worlds. CombineMaterials keeps no
    // state, so several worlds can use it at once. Bullet calls it for objects that carry
    // CF_CUSTOM_MATERIAL_CALLBACK, which BuildStandalone and RebuildBody set.
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before their world's systems; whatever is left is let go here.
    for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c);
    // Both loops walk a copy because the removal calls erase from the list itself. The Bullet
    // world is then dropped explicitly, while the dispatcher, broad phase, solver and filter it
    // points to still exist.
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) RemoveBody(*b);
    world_.reset();
}

// --- layers ------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& g) {
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setting does not reach them. Each
    // one's applied value is set to the opposite of the wanted one instead, and ApplyBodySettings
    // sees the difference at the next sync.
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) b->appliedGravity_ = !b->useGravity;  // forces a refresh
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("PhysicsWorld", Str("IgnoreLayerCollision: layers must be 0..31, got ", a, " and ", b));
        return;
    }
    if (ignore) {
        // Both rows are changed, as LayersCollide reads just the row of its first argument.
        // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5; for a == b both lines touch
        // the same bit.
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
}

// A layer outside 0..31 collides with nothing, so it is reported as ignored.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::collisionMask(int layer) const { return layer >= 0 && layer < 32 ? layerMasks_[layer] : 0u; }

// The broad phase and the near phase both ask this, and the answer does not depend on the order of
// a and b. A character against a static wall gives false, as neither is a dynamic body or a
// trigger: what stops a character is its own sweep in Move, not the solver.
bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!LayersCollide(ObjectLayer(a), ObjectLayer(b))) return false;
    if (IsDynamicBody(a) || IsDynamicBody(b)) return true;
    // Without a dynamic body only triggers touch, and only when one side can move.
    bool triggerA = a->getUserIndex() == PhysicsObjectKind::Trigger;
    bool triggerB = b->getUserIndex() == PhysicsObjectKind::Trigger;
    if (!triggerA && !triggerB) return false;
    return CanMove(a) || CanMove(b);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() != PhysicsObjectKind::Body) return static_cast<Collider*>(object->getUserPointer());
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    const auto& list = body->colliders_;
    if (list.empty()) return nullptr;
    // The child index can be used on this list because RebuildBody adds the child shapes in the
    // list's order. An index of -1 or one past the end falls back to the first collider.
    if (childIndex >= 0 && childIndex < static_cast<int>(list.size())) return list[childIndex];
    return list.front();
}

// The filters of the queries have tested the layer of the Bullet object by now, which for a body
// is the body's own layer. This tests the layer of the collider that was hit, so a collider on a
// child object has to pass both.
bool PhysicsWorld::QueryAccepts(const Collider& c, uint32_t layerMask, bool hitTriggers) const {
    if (!c.registered_ || (c.isTrigger && !hitTriggers)) return false;
    return Layers::InMask(c.gameObject()->layer(), layerMask);
}

// --- registration ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.physics_ = this;
    // Serials rise in order of registration, and SyncColliders sorts by them, so a collider that
    // is removed and added again moves to the end of that order.
    c.serial_ = nextColliderSerial_++;
    colliders_.push_back(&c);
    // Hands the transform the list in which moves are noted; SyncColliders reads and empties it,
    // which spares it a look at each collider on each step.
    c.transform().Watch(moved_);
    RebindCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.registered_) return;
    // The exits go out first, while the collider still has its shape, body and registration, so
    // the callbacks can read them. It is then detached before the shape is deleted, because the
    // Bullet object or the body's compound still points at that shape.
    DeliverExitsFor(c);
    DetachCollider(c);
    delete c.shape_;
    c.shape_ = nullptr;
    c.body_ = nullptr;
    c.registered_ = false;
    c.transform().Unwatch();
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.registered_) return;
    // Must be set before the loop below, since RebindCollider passes over bodies that are not
    // registered. The Bullet body itself is not made here; the dirty flag leaves that to
    // FlushDirty.
    b.registered_ = true;
    b.physics_ = this;
    b.dirty_ = true;
    anyDirty_ = true;
    bodies_.push_back(&b);
    // Colliders below it that are not under a nearer body now belong to it.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (c->gameObject()->transform().IsChildOf(b.transform()) || c->gameObject() == b.gameObject()) RebindCollider(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.registered_) return;
    // Cleared first so that the RebindCollider calls at the end look past this body, to one
    // further up or to none.
    b.registered_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    // Keep the motion so a body switched back on carries on.
    if (b.body_) {
        b.initialVelocity_ = FromBt(b.body_->getLinearVelocity());
        b.initialAngularVelocity_ = FromBt(b.body_->getAngularVelocity());
        world_->removeRigidBody(b.body_);
        delete b.body_;
        b.body_ = nullptr;
    }
    delete b.compound_;
    b.compound_ = nullptr;
    // The list is copied and cleared before any rebinding. With body_ reset as well,
    // DetachCollider finds no link back to this body and does not mark it for a rebuild.
    std::vector<Collider*> owned = b.colliders_;
    b.colliders_.clear();
    for (Collider* c : owned) c->body_ = nullptr;
    // Triggers are not in the body's own list but may still name it, so they are searched for
    // among all colliders. They are rebuilt below, which also puts a trigger left without a body
    // to sleep as a static one.
    for (Collider* c : colliders_)
        if (c->body_ == &b) c->body_ = nullptr;
    for (Collider* c : owned) RebindCollider(*c);
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (c->isTrigger && !c->body_) RebindCollider(*c);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& b) {
    // Both flags are needed: FlushDirty returns at once when anyDirty_ is false and rebuilds those
    // bodies whose own flag is set.
    b.dirty_ = true;
    anyDirty_ = true;
}

// Decides where a collider belongs by walking from its own object up through the parents to the
// nearest registered body. Solid colliders join that body's compound shape; triggers, characters
// and colliders without a body get a Bullet object of their own.
void PhysicsWorld::RebindCollider(Collider& c) {
    Rigidbody* body = nullptr;
    for (Transform* t = &c.gameObject()->transform(); t && !body; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->registered_) {
                body = rb;
                break;
            }
    bool standalone = c.isTrigger || dynamic_cast<CharacterController*>(&c) != nullptr || !body;
    if (standalone) {
        DetachCollider(c);
        // A trigger remembers the body it rides on, so the body's object also hears of its
        // overlaps. A character is kept free of any body, even when one sits on the same object or
        // above it.
        c.body_ = dynamic_cast<CharacterController*>(&c) ? nullptr : body;
        BuildStandalone(c);
        return;
    }
    // Already part of the right body. Leaving here avoids marking the body dirty and rebuilding it
    // for nothing, for instance when AddBody goes through all colliders below it.
    if (c.body_ == body && !c.object_ && std::find(body->colliders_.begin(), body->colliders_.end(), &c) != body->colliders_.end())
        return;
    DetachCollider(c);
    c.body_ = body;
    body->colliders_.push_back(&c);
    MarkBodyDirty(*body);
}

// Takes the collider out of Bullet but leaves shape_ and body_ as they are; the callers set or
// clear those. For a trigger the search in the body's list finds nothing, so its body is not
// rebuilt.
void PhysicsWorld::DetachCollider(Collider& c) {
    if (c.object_) {
        world_->removeCollisionObject(c.object_);
        delete c.object_;
        c.object_ = nullptr;
    }
    if (Rigidbody* b = c.body_) {
        auto it = std::find(b->colliders_.begin(), b->colliders_.end(), &c);
        if (it != b->colliders_.end()) {
            b->colliders_.erase(it);
            // Bullet must not see the shape again before the body is rebuilt.
            if (b->compound_ && c.shape_) b->compound_->removeChildShape(c.shape_);
            MarkBodyDirty(*b);
        }
    }
    c.childIndex_ = -1;
}

static Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void PhysicsWorld::BuildStandalone(Collider& c) {
    // The old object has to leave the world before the shape it points to is deleted a few lines
    // down.
    if (c.object_) {
        world_->removeCollisionObject(c.object_);
        delete c.object_;
        c.object_ = nullptr;
    }
    Vector3 scale = AbsScale(c.transform().lossyScale());
    delete c.shape_;
    c.shape_ = c.BuildShape(scale);
    c.shape_->setUserPointer(&c);
    // These three values are what RefreshCollider compares against later; a difference in any of
    // them leads to a new shape.
    c.builtSignature_ = c.Signature();
    c.builtScale_ = scale;
    c.builtTrigger_ = c.isTrigger;

    auto* o = new btCollisionObject();
    o->setCollisionShape(c.shape_);
    o->setUserPointer(&c);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    auto* character = dynamic_cast<CharacterController*>(&c);
    if (character) {
        o->setUserIndex(PhysicsObjectKind::Character);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!character->detectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // With deactivation disabled the character stays active, so updateAabbs refreshes its
        // bounds on each step. The same is done below for a trigger that rides on a body.
        o->setActivationState(DISABLE_DEACTIVATION);
    } else if (c.isTrigger) {
        o->setUserIndex(PhysicsObjectKind::Trigger);
        flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    } else {
        o->setUserIndex(PhysicsObjectKind::StaticCollider);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep from the start, so updateAabbs leaves it out of its walk and SyncCollider has to
        // refresh its bounds after a move.
        o->setActivationState(ISLAND_SLEEPING);
    }
    o->setCollisionFlags(flags);
    o->setFriction(c.material.dynamicFriction);
    o->setRestitution(c.material.bounciness);
    const Transform& t = c.transform();
    // The pose must be in place before the object is added, as Bullet computes the first bounds
    // from it and a sleeping object's bounds are not refreshed by the step.
    o->setWorldTransform(ToBt(c.worldCenter(), t.rotation()));
    c.object_ = o;
    c.syncedVersion_ = t.version();
    // Group 1 and mask -1 let the object pass the bit test against anything with a nonzero group
    // and mask; which layers really meet is left to ShouldPair.
    world_->addCollisionObject(o, 1, -1);
}

// Used when only the pose changed, so the shape is kept. The bounds are updated by hand because
// the step passes over sleeping static objects. Colliders that are part of a body have no object
// here and follow the body instead.
void PhysicsWorld::SyncCollider(Collider& c) {
    if (!c.object_) return;
    const Transform& t = c.transform();
    c.object_->setWorldTransform(ToBt(c.worldCenter(), t.rotation()));
    world_->updateSingleAabb(c.object_);
    c.syncedVersion_ = t.version();
}

// Replaces the Bullet body and its compound shape as a whole. The motion is carried over from the
// old Bullet body, or from the initial velocities, where RemoveBody stores it when a body is
// switched off.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    b.dirty_ = false;
    Vector3 linear = b.initialVelocity_, angular = b.initialAngularVelocity_;
    if (b.body_) {
        linear = FromBt(b.body_->getLinearVelocity());
        angular = FromBt(b.body_->getAngularVelocity());
        world_->removeRigidBody(b.body_);
        delete b.body_;
        b.body_ = nullptr;
    }
    delete b.compound_;
    b.compound_ = nullptr;

    const Transform& t = b.transform();
    Vector3 bodyPosition = t.position();
    Quaternion bodyRotation = t.rotation();
    Quaternion inverse = Quaternion::Inverse(bodyRotation);
    struct Child {
        Collider* collider;
        Vector3 position;
        Quaternion rotation;
        float volume;
    };
    std::vector<Child> children;
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (Collider* c : b.colliders_) {
        Vector3 scale = AbsScale(c->transform().lossyScale());
        ShapeSignature want = c->Signature();
        // A shape is built again when its signature or scale differs; otherwise the old one goes
        // into the new compound. Deleting it here leaves no dangling pointer, since the body and
        // compound that used it are already gone.
        if (!c->shape_ || !(c->builtSignature_ == want) || !Vector3::Approximately(c->builtScale_, scale, 1e-6f)) {
            delete c->shape_;
            c->shape_ = c->BuildShape(scale);
            c->shape_->setUserPointer(c);
            c->builtSignature_ = want;
            c->builtScale_ = scale;
        }
        c->builtTrigger_ = c->isTrigger;
        // The child's pose is expressed in the body's frame. With an unrotated body at (1, 2, 0)
        // and the collider's centre at (1, 5, 0), the child sits at (0, 3, 0).
        Child child{c, inverse * (c->worldCenter() - bodyPosition), inverse * c->transform().rotation(), c->Volume()};
        totalVolume += child.volume;
        weighted += child.position * child.volume;
        children.push_back(child);
    }
    // The centre of mass is the mean of the child centres weighted by volume: volume 1 at x = 0
    // and volume 3 at x = 4 give 12 / 4 = 3. Shapes with no volume would divide by zero, so the
    // body's origin is used then.
    if (!b.customCenterOfMass_) b.centerOfMass_ = totalVolume > 1e-9f ? weighted / totalVolume : Vector3::zero();
    Vector3 com = b.centerOfMass_;

    // Bullet needs some shape even for a body without colliders. The empty one is shared by all
    // such bodies and belongs to the physics world, so it is not deleted along with a body.
    btCollisionShape* shape = emptyShape_.get();
    if (!children.empty()) {
        b.compound_ = new btCompoundShape(true, static_cast<int>(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            // Bullet puts a body's origin at its centre of mass, so each child is shifted by -com.
            // The same offset is added to the pose below and taken off again in
            // WriteBackAfterStep.
            b.compound_->addChildShape(ToBt(children[i].position - com, children[i].rotation), children[i].collider->shape_);
            children[i].collider->childIndex_ = static_cast<int>(i);
        }
        shape = b.compound_;
    }
    // Starting value for a body without colliders: the inertia of a solid cube of side 1 and mass
    // 1, (1 + 1) / 12 = 1 / 6 about each axis.
    btVector3 unit(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);
    // A single centred and unrotated child can give its own inertia. Bullet's compound works from
    // its bounding box instead, which for a sphere of radius 0.5 gives about 0.167 where the
    // sphere's own value is 0.1. The absolute value of w is used because q and -q are the same
    // rotation.
    if (children.size() == 1 && Vector3::Approximately(children[0].position, com, 1e-5f) &&
        std::fabs(children[0].rotation.w) > 0.99999f)
        children[0].collider->shape_->calculateLocalInertia(1.0f, unit);
    else if (b.compound_)
        b.compound_->calculateLocalInertia(1.0f, unit);
    b.unitInertia_ = FromBt(unit);

    float mass = std::max(b.mass, 1e-4f);
    // No motion state is passed; poses are copied by hand in SyncBodies and WriteBackAfterStep.
    // Damping is zero because SyncBeforeStep applies drag itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, unit * mass);
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    b.body_ = new btRigidBody(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(PhysicsObjectKind::Body);
    btTransform pose = ToBt(bodyPosition, bodyRotation) * btTransform(btQuaternion::getIdentity(), ToBt(com));
    b.body_->setWorldTransform(pose);
    // The interpolation pose is set together with the real one so that Bullet does not read the
    // distance between them as motion.
    b.body_->setInterpolationWorldTransform(pose);
    b.body_->setCollisionFlags(b.body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Values that cannot match the wanted ones, so that ApplyBodySettings applies mass, gravity
    // and constraints in full. As the new body has no broad phase handle yet, that call also adds
    // it to the world.
    b.appliedMass_ = -1.0f;
    b.appliedKinematic_ = !b.isKinematic;
    b.appliedGravity_ = !b.useGravity;
    b.appliedConstraints_ = -1;
    ApplyBodySettings(b);
    if (!b.isKinematic) {
        b.body_->setLinearVelocity(ToBt(linear));
        b.body_->setAngularVelocity(ToBt(angular));
    }
    // Both ends of the interpolation start at the present pose; otherwise OnAfterUpdate would
    // blend in from where the body was before the rebuild.
    b.previousPosition_ = b.currentPosition_ = bodyPosition;
    b.previousRotation_ = b.currentRotation_ = bodyRotation;
    b.writtenVersion_ = t.version();
    b.restingWritten_ = false;
}

// Compares the public fields with what Bullet was last given and passes on the differences.
// SyncBodies calls it for each built body, so a field can be set at any time and takes effect at
// the next sync.
void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    btRigidBody* body = b.body_;
    bool readd = false;
    if (b.appliedKinematic_ != b.isKinematic || b.appliedMass_ != b.mass) {
        // Bullet sorts bodies into static and moving ones when they are added, so a change of mass
        // or kind is made outside the world and the body is added again below. A newly built body
        // is not in the world yet and needs no removal.
        readd = body->getBroadphaseHandle() != nullptr;
        if (readd) world_->removeRigidBody(body);
        btVector3 inertia = ToBt(b.unitInertia_);
        if (b.isKinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setMassProps(0.0f, btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            // Keeps the body active, so the walk that saves kinematic poses includes it even when
            // it has not moved for a while.
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            if (b.mass < 1e-4f)
                Log::Warning("Rigidbody", Str("mass ", b.mass, " on \"", b.gameObject()->name(), "\" is raised to 0.0001"));
            // Bullet takes a mass of zero to mean a body that cannot be moved, so the smallest
            // mass is kept above it.
            float mass = std::max(b.mass, 1e-4f);
            body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // unitInertia_ belongs to a mass of 1 and scales with the mass: 1 / 6 at mass 12
            // becomes 2. This is why a new mass needs no new shape.
            body->setMassProps(mass, inertia * mass);
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0.0f);
        }
        body->updateInertiaTensor();
        b.appliedKinematic_ = b.isKinematic;
        b.appliedMass_ = b.mass;
        // Bullet stores gravity as a force, acceleration times mass, so after a change of mass it
        // must be set again even if useGravity stayed the same.
        b.appliedGravity_ = !b.useGravity;
    }
    if (b.appliedGravity_ != b.useGravity) {
        body->setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
        b.appliedGravity_ = b.useGravity;
    }
    if (b.appliedConstraints_ != b.constraints) {
        int k = b.constraints;
        using namespace RigidbodyConstraints;
        // A factor of 0 makes Bullet ignore forces and impulses along that world axis; the second
        // line does the same for turning about it.
        body->setLinearFactor(btVector3(k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f, k & FreezePositionZ ? 0.f : 1.f));
        body->setAngularFactor(btVector3(k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f, k & FreezeRotationZ ? 0.f : 1.f));
        b.appliedConstraints_ = k;
    }
    body->setSleepingThresholds(b.sleepThreshold, b.sleepThreshold);
    if (readd || !body->getBroadphaseHandle()) {
        // A body without colliders takes part in nothing but its own motion.
        int group = b.colliders_.empty() ? 0 : 1;
        int mask = b.colliders_.empty() ? 0 : -1;
        world_->addRigidBody(body, group, mask);
        // Adding hands world gravity back to bodies that want it; keep ours.
        body->setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    }
}

// Runs at the start of each query and on both sides of the refresh in SyncColliders. Several
// changes to one body between two flushes therefore cost a single rebuild.
void PhysicsWorld::FlushDirty() {
    if (!anyDirty_) return;
    anyDirty_ = false;
    for (Rigidbody* b : bodies_)
        if (b->dirty_) RebuildBody(*b);
}

void PhysicsWorld::AdoptExisting(World& world) {
    adopted_ = true;
    // Components enabled before this world had physics join now.
    for (Rigidbody* b : world.FindObjectsOfType<Rigidbody>())
        if (b->enabled() && !b->registered_) AddBody(*b);
    for (Collider* c : world.FindObjectsOfType<Collider>())
        if (c->enabled() && !c->registered_) AddCollider(*c);
}

// --- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    SyncColliders(true);
    SyncBodies();
}

// Picks the cheapest update that is enough. A standalone collider is rebuilt when its shape, scale
// or trigger flag changed and just moved when its transform did. One that is part of a body marks
// the body dirty, or leaves it for an object of its own when it has become a trigger.
void PhysicsWorld::RefreshCollider(Collider& c) {
    Vector3 scale = AbsScale(c.transform().lossyScale());
    bool shapeChanged = !(c.builtSignature_ == c.Signature()) || !Vector3::Approximately(c.builtScale_, scale, 1e-6f) ||
                        c.builtTrigger_ != c.isTrigger;
    if (c.object_) {
        if (shapeChanged) RebindCollider(c);
        else if (c.syncedVersion_ != c.transform().version()) SyncCollider(c);
    } else if (c.body_ && shapeChanged) {
        if (c.isTrigger) RebindCollider(c);
        else MarkBodyDirty(*c.body_);
    }
}

void PhysicsWorld::SyncColliders(bool all) {
    // Newly added bodies get their Bullet body here; the test of b->body_ below would otherwise
    // pass over them and their colliders.
    FlushDirty();
    const uint64_t serial = ++syncSerial_;
    toRefresh_.clear();
    auto want = [&](Collider* c) {
        // The serial marks colliders already queued in this pass, so one that moved and also
        // belongs to an awake body is looked at once.
        if (!c->registered_ || c->checkedStep_ == serial) return;
        c->checkedStep_ = serial;
        toRefresh_.push_back(c);
    };
    if (all) {
        for (Collider* c : colliders_) want(c);
    } else {
        for (Transform* t : moved_)
            for (const auto& component : t->gameObject()->components())
                if (auto* c = ComponentCast<Collider>(component.get())) want(c);
        for (Rigidbody* b : bodies_)
            if (b->body_ && (b->isKinematic || b->body_->isActive()))
                for (Collider* c : b->colliders_) want(c);
        // In the order they were registered, as a walk over all of them would meet them.
        std::sort(toRefresh_.begin(), toRefresh_.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    }
    // The journal is emptied before the refresh, as its entries have by now been turned into
    // toRefresh_.
    for (Transform* t : moved_) t->ClearJournaled();
    moved_.clear();
    // Standalone ones first, then those of bodies, as shapes rebuilt here may move between them.
    for (Collider* c : toRefresh_)
        if (c->registered_ && c->object_) RefreshCollider(*c);
    for (Collider* c : toRefresh_)
        if (c->registered_ && !c->object_) RefreshCollider(*c);
    // The refresh may have marked bodies dirty; they are rebuilt now so that SyncBodies and the
    // step meet finished ones.
    FlushDirty();
}

// A kinematic body takes its move target or its transform each time. A dynamic body is set to a
// new pose when its transform's version is not the one written here, or when a move was asked for.
// Otherwise Bullet's own pose stands.
void PhysicsWorld::SyncBodies() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        ApplyBodySettings(*b);
        const Transform& t = b->transform();
        btTransform comOffset(btQuaternion::getIdentity(), ToBt(b->centerOfMass_));
        bool posed = true;
        if (b->isKinematic) {
            Vector3 p = b->hasMoveTarget_ ? b->movePosition_ : t.position();
            Quaternion r = b->hasMoveRotation_ ? b->moveRotation_ : t.rotation();
            // The interpolation pose is left at the old place on purpose: Bullet gets the body's
            // velocity from the difference. A platform moved 0.1 in a step of 0.02 therefore
            // counts as moving at 5 per second.
            b->body_->setWorldTransform(ToBt(p, r) * comOffset);
        } else if (t.version() != b->writtenVersion_ || b->hasMoveTarget_ || b->hasMoveRotation_) {
            Vector3 p = b->hasMoveTarget_ ? b->movePosition_ : t.position();
            Quaternion r = b->hasMoveRotation_ ? b->moveRotation_ : t.rotation();
            // A teleport, unlike the kinematic case: both poses jump together, the body is woken,
            // and both ends of the interpolation follow, so the view does not glide from the old
            // place to the new one.
            btTransform pose = ToBt(p, r) * comOffset;
            b->body_->setWorldTransform(pose);
            b->body_->setInterpolationWorldTransform(pose);
            b->body_->activate(true);
            b->hasMoveTarget_ = b->hasMoveRotation_ = false;
            b->previousPosition_ = b->currentPosition_ = p;
            b->previousRotation_ = b->currentRotation_ = r;
            if (t.version() != b->writtenVersion_) {
                b->writtenVersion_ = t.version();
            } else {
                // When the move came from a target alone, the transform is brought along and its
                // new version noted; without that the next sync would take this write for a move
                // made by someone else.
                b->transform().SetPositionAndRotation(p, r);
                b->writtenVersion_ = b->transform().version();
            }
        } else {
            posed = false;
        }
        // A sleeping body nobody moved keeps its bounds, once they are those of its resting pose.
        const bool active = b->body_->isActive();
        if (posed || active || !b->restingBounds_) world_->updateSingleAabb(b->body_);
        b->restingBounds_ = !posed && !active;
        if (posed) b->restingWritten_ = false;
    }
}

// Fills in all that the step reads: poses first, then drag, then the forces collected since the
// last step. SyncBodies must run before the forces because a teleport changes the centre of mass
// that the points are measured from.
void PhysicsWorld::SyncBeforeStep(float dt) {
    SyncColliders(false);
    SyncBodies();
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_;
        if (!body) continue;
        Rigidbody::Pending& p = b->pending_;
        if (!b->isKinematic) {
            // Drag takes a share of the speed per step: drag 2 at dt 0.02 keeps 0.96 of it. The
            // lower limit of 0 lets a very large drag stop the body instead of reversing it, as
            // drag 100 would give a factor of -1.
            if (b->drag > 0.0f) body->setLinearVelocity(body->getLinearVelocity() * std::max(0.0f, 1.0f - b->drag * dt));
            if (b->angularDrag > 0.0f)
                body->setAngularVelocity(body->getAngularVelocity() * std::max(0.0f, 1.0f - b->angularDrag * dt));
            if (p.any) {
                // Bullet ignores forces on a sleeping body, so it has to be woken first.
                body->activate(true);
                body->applyCentralForce(ToBt(p.force));
                body->applyTorque(ToBt(p.torque));
                body->applyCentralImpulse(ToBt(p.impulse));
                body->applyTorqueImpulse(ToBt(p.angularImpulse));
                btVector3 com = body->getCenterOfMassPosition();
                // Bullet takes the lever arm from the centre of mass, not a world point, hence the
                // subtraction.
                for (auto& [force, point] : p.forcesAtPoints) body->applyForce(ToBt(force), ToBt(point) - com);
                for (auto& [impulse, point] : p.impulsesAtPoints) body->applyImpulse(ToBt(impulse), ToBt(point) - com);
                // Mass-independent angular amounts go through the inertia the body has now.
                btMatrix3x3 invInertia = body->getInvInertiaTensorWorld();
                if (std::fabs(invInertia.determinant()) > 1e-12f) {
                    btMatrix3x3 inertia = invInertia.inverse();
                    body->applyTorque(inertia * ToBt(p.angularAcceleration));
                    body->applyTorqueImpulse(inertia * ToBt(p.angularVelocityChange));
                }
            }
        }
        // Cleared for kinematic bodies too, so forces added while a body is kinematic are dropped
        // and do not pile up until it is dynamic again.
        p = Rigidbody::Pending{};
        // Read after the impulses, which change the velocity at once, and before the solver, which
        // will alter it at contacts. TouchPair uses it for the relative velocity that callbacks
        // see; by then the live velocity already holds the bounce.
        b->preStepVelocity_ = FromBt(body->getLinearVelocity());
    }
}

void PhysicsWorld::WriteBackAfterStep() {
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_;
        if (!body) continue;
        Transform& t = b->transform();
        if (b->isKinematic) {
            if (b->hasMoveTarget_ || b->hasMoveRotation_) {
                // The kinematic target was kept through the step and reaches the transform here.
                // Noting the version afterwards makes the pose count as known if the body later
                // turns dynamic.
                Vector3 p = b->hasMoveTarget_ ? b->movePosition_ : t.position();
                Quaternion r = b->hasMoveRotation_ ? b->moveRotation_ : t.rotation();
                b->hasMoveTarget_ = b->hasMoveRotation_ = false;
                t.SetPositionAndRotation(p, r);
            }
            b->writtenVersion_ = t.version();
            continue;
        }
        // Rotation faster than the cap is trimmed, as rules tuned for it expect.
        btVector3 w = body->getAngularVelocity();
        if (b->maxAngularVelocity > 0.0f && w.length2() > b->maxAngularVelocity * b->maxAngularVelocity)
            body->setAngularVelocity(w.normalized() * b->maxAngularVelocity);
        // Bullet leaves a sleeping body's pose alone: once written back, there is nothing new.
        const bool asleep = !body->isActive();
        if (asleep && b->restingWritten_) continue;
        const btTransform& pose = body->getWorldTransform();
        Quaternion r = FromBt(pose.getRotation());
        // Undoes the shift to the centre of mass: with com (0, 1, 0), no rotation and Bullet's
        // origin at (0, 5, 0), the transform goes to (0, 4, 0).
        Vector3 p = FromBt(pose.getOrigin()) - r * b->centerOfMass_;
        b->previousPosition_ = b->currentPosition_;
        b->previousRotation_ = b->currentRotation_;
        b->currentPosition_ = p;
        b->currentRotation_ = r;
        // If the transform already holds this pose it is not written again, which would raise its
        // version and have its colliders looked at for nothing.
        if (t.version() == b->writtenVersion_ && Vector3::Approximately(t.position(), p, 0.0f) && t.rotation() == r) {
            // Settled once both interpolation ends agree as well. The first step asleep may still
            // have a different previous pose, and skipping it then would leave the view blending
            // between the two.
            b->restingWritten_ = asleep && b->previousPosition_ == p && b->previousRotation_ == r;
            continue;
        }
        b->restingWritten_ = false;
        t.SetPositionAndRotation(p, r);
        b->writtenVersion_ = t.version();
    }
}

// The order matters: contacts are gathered after the poses are written back, and callbacks run
// last, outside Bullet's step, where they can add, remove or move objects.
void PhysicsWorld::OnFixedStep(World& world) {
    if (!adopted_) AdoptExisting(world);
    float dt = world.time().fixedDeltaTime();
    lastStep_ = dt;
    SyncBeforeStep(dt);
    // With 0 as the substep limit Bullet makes one step of exactly dt and keeps no leftover time
    // of its own, as the caller already runs at a fixed rate.
    world_->stepSimulation(dt, 0, dt);
    WriteBackAfterStep();
    GatherPairs();
    DeliverEvents();
}

void PhysicsWorld::OnAfterUpdate(World& world) {
    const Time& time = world.time();
    float step = time.fixedDeltaTime();
    // How far the frame lies between two steps: time 1.015, last step at 1.0 and step length 0.02
    // give 0.75. The pose shown thus trails the simulated one by up to a step.
    float alpha = Mathf::Clamp01(static_cast<float>((time.time() - time.fixedTime()) / step));
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->isKinematic || b->interpolation != static_cast<int>(RigidbodyInterpolation::Interpolate)) continue;
        Transform& t = b->transform();
        if (t.version() != b->writtenVersion_) continue;  // someone moved it; the next step teleports
        t.SetPositionAndRotation(Vector3::LerpUnclamped(b->previousPosition_, b->currentPosition_, alpha),
                                 Quaternion::Slerp(b->previousRotation_, b->currentRotation_, alpha));
        // Noting the version marks the blended pose as our own write, so the next SyncBodies does
        // not teleport the body to it.
        b->writtenVersion_ = t.version();
    }
}

// --- events ----------------------------------------------------------------------------------------

namespace {

// The tables are indexed by the numeric value of EventKind and rely on the order Enter, Stay,
// Exit.
uint8_t HookBit(bool trigger, int kind) {
    static constexpr uint8_t kCollision[] = {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit};
    static constexpr uint8_t kTrigger[] = {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

// A cheap first test that spares building a Collision nobody reads. It does not check whether the
// component is enabled; DeliverTo does so right before the call.
bool ObjectWants(const SceneObject* o, uint8_t hook) {
    if (!o || o->isDestroyPending() || !o->activeInHierarchy()) return false;
    for (const auto& c : o->components())
        if (c->physicsHooks() & hook) return true;
    return false;
}

// Whether any component told about this collider's contacts handles the hook at all.
bool ReceiversWant(const Collider& collider, uint8_t hook) {
    const SceneObject* own = collider.gameObject();
    const Rigidbody* body = collider.attachedRigidbody();
    const SceneObject* bodyObject = body ? body->gameObject() : nullptr;
    return ObjectWants(own, hook) || (bodyObject && bodyObject != own && ObjectWants(bodyObject, hook));
}

}  // namespace

// Finds or makes the record of a pair and returns its slot. The caller passes the lower instance
// id first, so one pair has one key whichever way round Bullet reports it. Records fill pairs_ up
// to pairCount_; slots beyond that are spare and get used again.
size_t PhysicsWorld::TouchPair(Collider& a, Collider& b, bool trigger, bool awake) {
    PairKey key{a.instanceId(), b.instanceId()};
    auto [it, fresh] = pairIndex_.try_emplace(key, static_cast<uint32_t>(pairCount_));
    if (fresh) {
        if (pairCount_ == pairs_.size()) pairs_.emplace_back();
        PairState& s = pairs_[pairCount_++];
        s.key = key;
        s.a = Ref<Collider>(&a);
        s.b = Ref<Collider>(&b);
        s.enteredStep = stepSerial_;
    }
    PairState& s = pairs_[it->second];
    // One pair may come with several manifolds in a step. The first to arrive resets the record,
    // and later ones add their points to it.
    if (s.seenStep != stepSerial_) {
        s.seenStep = stepSerial_;
        s.trigger = trigger;
        s.awake = awake;
        // A sleeping pair's contacts are as Bullet left them: nothing to refresh.
        s.collecting = awake || fresh;
        if (s.collecting) {
            s.points.clear();
            s.separations.clear();
            Vector3 va = a.attachedRigidbody() ? a.attachedRigidbody()->preStepVelocity_ : VelocityOf(&a);
            Vector3 vb = b.attachedRigidbody() ? b.attachedRigidbody()->preStepVelocity_ : VelocityOf(&b);
            s.relativeVelocity = va - vb;
        }
    }
    return it->second;
}

// Fills the hole with the last record, so the used slots stay without gaps: removing slot 1 of 5
// moves slot 4 into it and leaves 4 pairs. A caller walking the slots must look at the same index
// again. The spare slot lets go of its references so it keeps no collider alive.
void PhysicsWorld::RemovePairAt(size_t index, std::vector<PairState>* ending) {
    pairIndex_.erase(pairs_[index].key);
    const size_t last = pairCount_ - 1;
    if (index != last) {
        std::swap(pairs_[index], pairs_[last]);
        pairIndex_[pairs_[index].key] = static_cast<uint32_t>(index);
    }
    if (ending) ending->push_back(std::move(pairs_[last]));
    pairs_[last].a.reset();
    pairs_[last].b.reset();
    --pairCount_;
}

// Marks a sleeping pair as still touching without reading its contacts. The remembered slot may
// hold another pair by now, so the key is compared, and the pair must have been seen in this step
// or the last. A false result sends GatherPairs down the full path.
bool PhysicsWorld::TouchSleepingAgain(const ManifoldSeen& seen) {
    if (!seen.touched || seen.slot >= pairCount_) return false;
    PairState& s = pairs_[seen.slot];
    if (s.key != seen.key || s.seenStep + 1 < stepSerial_) return false;
    // A collider switched to or from a trigger reads its points against another distance.
    if ((seen.c0->isTrigger || seen.c1->isTrigger) != seen.trigger) return false;
    if (s.seenStep != stepSerial_) {
        s.seenStep = stepSerial_;
        s.trigger = seen.trigger;
        s.awake = false;
        s.collecting = false;
    }
    return true;
}

// Turns Bullet's manifolds into pair records for this step. Raising stepSerial_ first is what
// makes pairs not touched again count as ended in DeliverEvents.
void PhysicsWorld::GatherPairs() {
    ++stepSerial_;
    int count = dispatcher_->getNumManifolds();
    if (manifoldsSeen_.size() < static_cast<size_t>(count)) manifoldsSeen_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        ManifoldSeen& seen = manifoldsSeen_[static_cast<size_t>(i)];
        int points = m->getNumContacts();
        if (points == 0) {
            seen.manifold = nullptr;
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Bullet leaves the contacts of a pair whose both sides sleep as they were.
        const bool awake = o0->isActive() || o1->isActive();
        // The short way for resting piles: the same manifold at the same index, with the same
        // objects and point count, asleep in the last step and now. If any of this differs, the
        // points are read again.
        if (!awake && seen.asleep && seen.manifold == m && seen.step + 1 == stepSerial_ && seen.o0 == o0 && seen.o1 == o1 &&
            seen.points == points && TouchSleepingAgain(seen)) {
            seen.step = stepSerial_;
            continue;
        }
        seen = ManifoldSeen{m, o0, o1, points, stepSerial_, !awake};
        int pairsGiven = 0;
        Collider* last0 = nullptr;
        Collider* last1 = nullptr;
        size_t lastPair = 0;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            Collider* c0 = ColliderOf(o0, cp.m_index0);
            Collider* c1 = ColliderOf(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered_ || !c1->registered_) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            // Triggers need a true overlap, while solid contacts also count within the touch
            // distance: a gap of 0.005 is a collision but not a trigger event.
            if (cp.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            bool swap = c0->instanceId() > c1->instanceId();
            // Neighbouring points mostly share their colliders, so the pair is looked up again
            // just when one of them changes. The slot remains valid here because nothing is
            // removed while gathering.
            if (c0 != last0 || c1 != last1) {
                lastPair = swap ? TouchPair(*c1, *c0, trigger, awake) : TouchPair(*c0, *c1, trigger, awake);
                last0 = c0;
                last1 = c1;
                if (++pairsGiven == 1) {
                    seen.touched = true;
                    seen.trigger = trigger;
                    seen.slot = static_cast<uint32_t>(lastPair);
                    seen.key = pairs_[lastPair].key;
                    seen.c0 = c0;
                    seen.c1 = c1;
                }
            }
            PairState& s = pairs_[lastPair];
            if (trigger || !s.collecting) continue;
            // Bullet's normal points from body 1 to body 0; ours points towards `a`.
            Vector3 normal = FromBt(cp.m_normalWorldOnB);
            // Side `a` is the collider with the lower id. If that is body 1, the normal has to be
            // turned round to point towards it.
            if (swap) normal = -normal;
            Vector3 point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            s.points.emplace_back(point, normal);
            s.separations.push_back(cp.getDistance());
        }
        // Only a manifold that gave exactly one pair is known well enough to be passed over.
        if (pairsGiven != 1) seen.asleep = false;
    }
}

// Sends one event to both sides of a pair. After the first callback the pair it was given may no
// longer be in place, so the references, the hook and the collision records are all taken
// beforehand.
void PhysicsWorld::Deliver(EventKind kind, const PairState& pair, bool withContacts) {
    // Copies: a callback may end contacts and so move the pair's slot.
    Ref<Collider> ra = pair.a, rb = pair.b;
    if (!ra || !rb) return;
    const uint8_t hook = HookBit(pair.trigger, static_cast<int>(kind));
    if (pair.trigger) {
        auto send = [&](Collider& self, Ref<Collider>& other) {
            if (!ReceiversWant(self, hook)) return;
            DeliverToReceivers(self, "trigger callback", hook, [&](Component& c) {
                // Tested before each component, as an earlier callback may have ended the other
                // collider's life.
                if (!other) return;
                if (kind == EventKind::Enter) c.OnTriggerEnter(*other);
                else if (kind == EventKind::Stay) c.OnTriggerStay(*other);
                else c.OnTriggerExit(*other);
            });
        };
        send(*ra, rb);
        if (ra && rb) send(*rb, ra);
        return;
    }
    Collider& a = *ra;
    Collider& b = *rb;
    const bool wantA = ReceiversWant(a, hook), wantB = ReceiversWant(b, hook);
    if (!wantA && !wantB) return;
    // Both records are made before any callback runs, from the pair as it stands.
    const size_t base = static_cast<size_t>(deliveryDepth_) * 2;
    while (collisionScratch_.size() < base + 2) collisionScratch_.push_back(std::make_unique<Collision>());
    auto fill = [&](Collision& c, Collider& self, Collider& other, bool selfIsA) {
        ++collisionsBuilt_;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        c.thisCollider = &self;
        // Side b sees the same contact from the other end, so velocity and normals change sign
        // while points and separations stay.
        c.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
        c.contacts.clear();
        if (!withContacts) return;
        for (size_t i = 0; i < pair.points.size(); ++i)
            c.contacts.push_back({pair.points[i].first, selfIsA ? pair.points[i].second : -pair.points[i].second, &self, &other,
                                  pair.separations[i]});
    };
    Collision* forA = wantA ? collisionScratch_[base].get() : nullptr;
    Collision* forB = wantB ? collisionScratch_[base + 1].get() : nullptr;
    if (forA) fill(*forA, a, b, true);
    if (forB) fill(*forB, b, a, false);
    ++deliveryDepth_;
    // Lowers the depth on leaving the scope, also when an exception passes through that DeliverTo
    // does not catch.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{deliveryDepth_};
    auto send = [&](Collider& self, Ref<Collider>& other, const Collision& collision) {
        DeliverToReceivers(self, "collision callback", hook, [&](Component& c) {
            if (!other) return;
            if (kind == EventKind::Enter) c.OnCollisionEnter(collision);
            else if (kind == EventKind::Stay) c.OnCollisionStay(collision);
            else c.OnCollisionExit(collision);
        });
    };
    if (forA) send(a, rb, *forA);
    if (forB && ra && rb) send(b, ra, *forB);
}

void PhysicsWorld::DeliverEvents() {
    // Events are collected in full before any callback runs. They carry the pair's key and not its
    // slot, because removals during the callbacks move records about; ended pairs are moved to
    // exiting_, out of reach of that.
    events_.clear();
    exiting_.clear();
    // Pairs not seen this step have ended; the others enter, or stay while either side is awake
    // (a sleeping pair has nothing new to tell).
    for (size_t i = 0; i < pairCount_;) {
        PairState& s = pairs_[i];
        if (s.seenStep != stepSerial_) {
            events_.push_back({EventKind::Exit, s.key, static_cast<uint32_t>(exiting_.size())});
            RemovePairAt(i, &exiting_);
            continue;
        }
        if (s.enteredStep == stepSerial_) events_.push_back({EventKind::Enter, s.key, 0});
        else if (s.awake) events_.push_back({EventKind::Stay, s.key, 0});
        ++i;
    }
    // Enters and stays in pair order, then exits in pair order.
    std::sort(events_.begin(), events_.end(), [](const PendingEvent& x, const PendingEvent& y) {
        bool xExit = x.kind == EventKind::Exit, yExit = y.kind == EventKind::Exit;
        if (xExit != yExit) return yExit;
        return x.key < y.key;
    });
    // Callbacks may switch colliders off (their exits are delivered then) or add new ones; each
    // event re-checks that its pair still stands.
    for (const PendingEvent& e : events_) {
        if (e.kind == EventKind::Exit) {
            Deliver(e.kind, exiting_[e.exitIndex], true);
            continue;
        }
        // Missing when an earlier callback removed one of the colliders; its exit has been sent by
        // then, and an enter or stay after it would be wrong.
        auto it = pairIndex_.find(e.key);
        if (it == pairIndex_.end()) continue;
        Deliver(e.kind, pairs_[it->second], true);
    }
}

// All pairs of the collider are taken out before the first exit is sent. If one of those callbacks
// removes the collider again, the inner call finds no pairs left and no exit is sent twice.
void PhysicsWorld::DeliverExitsFor(Collider& c) {
    std::vector<PairState> ending;
    for (size_t i = 0; i < pairCount_;) {
        if (pairs_[i].a == &c || pairs_[i].b == &c) RemovePairAt(i, &ending);
        else ++i;
    }
    for (PairState& s : ending) Deliver(EventKind::Exit, s, false);
}

// --- queries ---------------------------------------------------------------------------------------

namespace {

// With no part and triangle index 2 this gives child 2. A triangle of a mesh has a part of 0 or
// more and gives -1, which ColliderOf resolves to the object's own or first collider.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // A compound's convex child reports its index as the triangle index with no part.
    return info && info->m_shapePart < 0 ? info->m_triangleIndex : -1;
}

bool IsConcaveMesh(const Collider& c) { return c.shape() && c.shape()->isConcave(); }

// The coarse test, made per Bullet object before any shape is looked at. Triggers are objects of
// their own, so they can be turned away here.
struct RayFilter {
    const PhysicsWorld& physics;
    uint32_t mask;
    bool triggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Layers::InMask(ObjectLayer(o), mask) && (triggers || o->getUserIndex() != PhysicsObjectKind::Trigger);
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    ClosestRay(const RayFilter& filter, const Vector3& origin, float length) : filter(filter), origin(origin), length(length) {
        m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Returning the fraction unchanged tells Bullet to go on as if there had been no hit, so a
        // rejected collider does not hide one behind it.
        if (!c || !filter.physics.QueryAccepts(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
        bool mesh = IsConcaveMesh(*c);
        // A ray that starts inside a solid shape does not hit that shape, so a query from within a
        // character's capsule sees what lies outside. Meshes are exempt, since they have no
        // inside.
        if (!mesh && c->ContainsPoint(origin)) return m_closestHitFraction;
        // Lowering the fraction shortens the rest of the search; NearestRayTest also reads it to
        // pass over boxes farther away.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        fraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangleIndex = mesh ? triangle : -1;
        return r.m_hitFraction;
    }
    const RayFilter& filter;
    Vector3 origin;
    float length;
    Collider* collider = nullptr;
    float fraction = 1.0f;
    btVector3 normal;
    int triangleIndex = -1;
};

// Collects hits along the whole ray. It leaves m_closestHitFraction alone throughout, because
// lowering it would make Bullet drop what lies beyond.
struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const RayFilter& filter, const Vector3& origin, const Vector3& direction, float length)
        : filter(filter), origin(origin), direction(direction), length(length) {
        m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        if (!c || !filter.physics.QueryAccepts(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
        bool mesh = IsConcaveMesh(*c);
        if (!mesh && c->ContainsPoint(origin)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        float distance = r.m_hitFraction * length;
        // One hit per collider: the nearest.
        for (RaycastHit& h : hits)
            if (h.collider() == c) {
                if (distance < h.distance) Fill(h, r, normalInWorldSpace, distance, mesh ? triangle : -1);
                return m_closestHitFraction;
            }
        RaycastHit h;
        h.colliderRef = Ref<Collider>(c);
        Fill(h, r, normalInWorldSpace, distance, mesh ? triangle : -1);
        hits.push_back(std::move(h));
        return m_closestHitFraction;
    }
    void Fill(RaycastHit& h, const btCollisionWorld::LocalRayResult& r, bool world, float distance, int triangle) const {
        btVector3 n = world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = FromBt(n.normalized());
        h.distance = distance;
        h.point = origin + direction * distance;
        h.triangleIndex = triangle;
    }
    const RayFilter& filter;
    Vector3 origin, direction;
    float length;
    std::vector<RaycastHit> hits;
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    explicit ClosestSweep(const RayFilter& filter) : filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape touched at the very start is not a hit of the cast.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        if (!c || !filter.physics.QueryAccepts(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite the name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        point = r.m_hitPointLocal;
        triangleIndex = IsConcaveMesh(*c) && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
    const RayFilter& filter;
    Collider* collider = nullptr;
    btVector3 normal, point;
    int triangleIndex = -1;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const RayFilter& filter, const btCollisionObject* probe, bool stopAtFirst)
        : filter(filter), probe(probe), stopAtFirst(stopAtFirst) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once something is found and one is enough, further objects are turned away before their
        // shapes are tested.
        return !(stopAtFirst && !found.empty()) && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                             int, int) override {
        // Bullet also reports points where the shapes are merely close; a positive distance is a
        // gap and not an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        const btCollisionObject* o = other->getCollisionObject();
        Collider* c = o->getUserIndex() == PhysicsObjectKind::Body
                          ? PhysicsWorld::ColliderOf(o, other->m_index)
                          : static_cast<Collider*>(o->getUserPointer());
        if (!c || !filter.physics.QueryAccepts(*c, filter.mask, filter.triggers)) return 0;
        // Bullet calls this per contact point, so one collider can turn up several times and is
        // listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const RayFilter& filter;
    const btCollisionObject* probe;
    bool stopAtFirst;
    std::vector<Collider*> found;
};

// Bullet's world ray test hands every object whose bounds the ray crosses to the near phase,
// all the way to the ray's end, though a closest-hit query keeps only the nearest: a 500 m aim
// through the city tests every building along it. This walks the broad phase's two trees in
// Bullet's own order with its own box test, but passes over boxes that begin beyond the nearest
// hit found so far. Nothing in them could be nearer (a shape lies inside its box), and the
// near phase only takes a strictly nearer hit, so the answer is Bullet's to the last bit.
void NearestRayTest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result, std::vector<const btDbvtNode*>& stack) {
    btTransform fromPose, toPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 direction = (to - from).normalized();
    // A direction component of zero would divide by zero, so a very large number stands in for its
    // inverse. The signs tell the box test which corner the ray meets first on each axis.
    btVector3 inverse(direction[0] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[0],
                      direction[1] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[1],
                      direction[2] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[2]);
    const unsigned signs[3] = {inverse[0] < 0.0f, inverse[1] < 0.0f, inverse[2] < 0.0f};
    const btScalar length = direction.dot(to - from);
    // Covers the rounding of the box test against the near phase's fraction.
    const btScalar slack = 1e-3f + 1e-5f * length;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar entry = 1.0f;
            if (!btRayAabb2(from, inverse, signs, bounds, entry, 0.0f, length)) continue;
            // With length 500 and the nearest hit at fraction 0.1, which is 50, a box entered at
            // 60 is passed over together with all the nodes below it.
            if (entry > result.m_closestHitFraction * length + slack) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            // A hit at the very start cannot be bettered, so the remaining leaves need no shape
            // test.
            if (result.m_closestHitFraction == 0.0f) continue;
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (result.needsCollision(object->getBroadphaseHandle()))
                btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                                result);
        }
    }
}

// Normalizes the direction and limits the distance in place, so callers multiply hit fractions by
// the length really used. A zero direction, a distance of zero or less and a NaN distance are
// refused; an infinite distance becomes kMaxCastDistance.
bool PrepareCast(const Vector3& direction, float& maxDistance, Vector3& unit) {
    unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(maxDistance) || maxDistance > PhysicsWorld::kMaxCastDistance) maxDistance = PhysicsWorld::kMaxCastDistance;
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(direction, maxDistance, unit)) return false;
    FlushDirty();
    ++queryCount_;
    RayFilter filter{*this, layerMask, ResolveTriggers(triggers)};
    Vector3 end = origin + unit * maxDistance;
    ClosestRay callback(filter, origin, maxDistance);
    // The cast relies on the constructor having made a btDbvtBroadphase. The node stack is a
    // member so that its memory is reused from ray to ray.
    NearestRayTest(static_cast<const btDbvtBroadphase&>(*broadphase_), ToBt(origin), ToBt(end), callback, rayStack_);
    // On a miss the caller's hit is left untouched.
    if (!callback.collider) return false;
    hit.colliderRef = Ref<Collider>(callback.collider);
    hit.distance = callback.fraction * maxDistance;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal.normalized());
    hit.triangleIndex = callback.triangleIndex;
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(direction, maxDistance, unit)) return {};
    FlushDirty();
    ++queryCount_;
    RayFilter filter{*this, layerMask, ResolveTriggers(triggers)};
    AllRay callback(filter, origin, unit, maxDistance);
    world_->rayTest(ToBt(origin), ToBt(origin + unit * maxDistance), callback);
    // Bullet reports objects in tree order, not by distance. The stable sort keeps that order for
    // hits at equal distance.
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(callback.hits);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    // The offset serves as direction and its length as range, so a line whose ends coincide has no
    // direction and hits nothing.
    return Raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast(direction, maxDistance, unit) || !(radius > 0.0f)) return false;
    FlushDirty();
    ++queryCount_;
    RayFilter filter{*this, layerMask, ResolveTriggers(triggers)};
    btSphereShape sphere(radius);
    ClosestSweep callback(filter);
    btTransform from = ToBt(origin, Quaternion::identity());
    btTransform to = ToBt(origin + unit * maxDistance, Quaternion::identity());
    world_->convexSweepTest(&sphere, from, to, callback);
    if (!callback.collider) return false;
    hit.colliderRef = Ref<Collider>(callback.collider);
    // This is how far the centre travelled, not the distance to the contact point: a sphere of
    // radius 0.5 dropped from height 5 onto a floor at 0 gives about 4.5.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.point = FromBt(callback.point);
    hit.normal = FromBt(callback.normal.normalized());
    hit.triangleIndex = callback.triangleIndex;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Written this way round, the test also refuses NaN. A radius of 0 is allowed and raised to
    // 0.0001 below, which makes it a test of nearly a point.
    if (!(radius >= 0.0f)) return {};
    FlushDirty();
    ++queryCount_;
    RayFilter filter{*this, layerMask, ResolveTriggers(triggers)};
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world; contactTest compares it with the world's objects and it
    // ends with this call, so it takes part in no step.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quaternion::identity()));
    OverlapCollector callback(filter, &probe, false);
    world_->contactTest(&probe, callback);
    return std::move(callback.found);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    FlushDirty();
    ++queryCount_;
    RayFilter filter{*this, layerMask, ResolveTriggers(triggers)};
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quaternion::identity()));
    // Differs from OverlapSphere in the last argument: the search stops taking objects after the
    // first overlap.
    OverlapCollector callback(filter, &probe, true);
    world_->contactTest(&probe, callback);
    return !callback.found.empty();
}

}  // namespace rv
