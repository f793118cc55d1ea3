/*
 * Runs scene objects and their components from creation through hooks and updates to deletion.
 * Attaching or activating a component delivers Awake and OnEnable, which also queues its Start;
 * RunStarts works through that queue, and RunDue calls the per-frame hooks by the byte flags in
 * componentWants_. Destroy only marks and queues, and ReleaseDestroyed later runs the last hooks
 * and deletes. Dead slots in objects_, components_ and componentWants_ are emptied in place and
 * closed up by Compact, so code that adds, moves or clears a slot must keep the last two lists
 * parallel and each worldIndex_ correct.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

// sequences_ is built from time_, which works because time_ is declared before it in the class;
// members are constructed in declaration order.
World::World(uint64_t seed) : random_(seed), sequences_(time_) {}

World::~World() {
    // Scene objects go first (their hooks may still reach systems), then the systems.
    for (auto& o : objects_)
        if (o) o->persistent_ = false;
    // With the persistent flags cleared above, this takes every root, not just those of the
    // current scene.
    DestroyScene();
    objects_.clear();
    // The lookup is emptied before the systems die, so GetSystem returns null from their
    // destructors. They are then popped from the back, last added first.
    systemsByType_.clear();
    while (!systems_.empty()) systems_.pop_back();
}

// Only std::exception is caught; anything else passes through. Callers set their flags before
// calling, so a hook that throws still counts as delivered and is not tried again.
template <typename Hook>
void World::Call(Component& c, const char* hookName, Hook hook) {
    // One faulty behaviour must not stop the frame; the error names who failed.
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error("World", Str(hookName, " of ", c.typeName(), " on \"", c.gameObject()->name(), "\" failed: ", e.what()));
    }
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = o.get();
    // Must equal the position the object is about to take: DestroyNow empties
    // objects_[worldIndex_] directly, without a search.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(o));
    ++liveObjects_;
    ++hierarchyVersion_;
    if (parent) raw->transform().SetParent(&parent->transform(), false);
    return raw;
}

void World::ForgetQueriesMatching(Component& c) {
    for (auto& [type, q] : typeQueries_)
        if (q.valid && q.matches(&c)) q.valid = false;
}

void World::ForgetQueriesMatching(SceneObject& o) {
    for (auto& c : o.components_) ForgetQueriesMatching(*c);
}

// Kept answers list components of active objects only, so a flip either way makes every answer
// that matches one of this object's components stale.
void World::OnActiveInHierarchyChanged(SceneObject& o) {
    ++hierarchyVersion_;
    ForgetQueriesMatching(o);
}

// Recomputes the component's byte in componentWants_. It must run after each change to started_,
// enableCalled_ or destroyPending_, or the update walks act on an old value.
void World::RefreshWants(Component& c) {
    // The slot must really hold this component: it may not be registered yet, or its slot may
    // already have been emptied.
    if (c.worldIndex_ >= components_.size() || components_[c.worldIndex_] != &c) return;
    const bool due = c.started_ && c.enableCalled_ && !c.isDestroyPending();
    componentWants_[c.worldIndex_] = due ? c.wants_ : 0;
}

void World::OnComponentAttached(Component& c) {
    ++hierarchyVersion_;
    // Queries include components that have not had Awake yet, so the answers go stale on
    // attachment, even while hooks are suspended.
    ForgetQueriesMatching(c);
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    componentWants_.push_back(0);  // due once started
    c.addedFrame_ = time_.frameCount();
    // While hooks are suspended or the object is inactive, Awake is left undelivered; Activate
    // sees awoken_ still false and makes up for it.
    if (suspended_ == 0 && c.gameObject()->activeInHierarchy()) {
        // Set before the call, so an Activate set off from inside Awake cannot deliver it a second
        // time.
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
        // Everything is tested again because Awake itself may have disabled the component,
        // destroyed it or switched its object off.
        if (c.enabled_ && !c.isDestroyPending() && c.gameObject()->activeInHierarchy()) DeliverEnable(c);
    }
}

// enableCalled_ pairs the hooks: OnEnable and OnDisable strictly alternate, and repeated calls do
// nothing. Flag, wants and Start entry are settled before the hook runs, so a hook that disables
// its own component finds consistent state.
void World::DeliverEnable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    RefreshWants(c);
    QueueStart(c);
    Call(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DeliverDisable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    RefreshWants(c);
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Activate(SceneObject& o) {
    if (suspended_ > 0) return;
    // Components added by a hook are handled by OnComponentAttached; walk by index.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        // Refers to the component itself, not to its list entry, so it stays valid when a hook
        // adds components and the list reallocates.
        Component& c = *o.components_[i];
        if (c.isDestroyPending()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            Call(c, "Awake", [&] { c.Awake(); });
        }
        if (!o.activeInHierarchy_) return;  // a hook switched it off again
        if (c.enabled_) DeliverEnable(c);
    }
}

// Components that never got OnEnable get no OnDisable, since DeliverDisable returns early for
// them, but their sequences are stopped all the same.
void World::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DeliverDisable(c);
        // Sequences end when their object is switched off, as timed rules expect.
        sequences_.StopAllOwnedBy(&c);
    }
}

void World::ResumeLifecycle(SceneObject* builtRoot) {
    // Suspensions nest. Only the call that brings the count to zero delivers hooks, and only for
    // the root passed to that call.
    if (suspended_ > 0) --suspended_;
    if (suspended_ > 0 || !builtRoot) return;
    // Deliver Awake/OnEnable parent first, then children in order.
    std::vector<SceneObject*> stack{builtRoot};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object skips its whole subtree, because its children are never
        // pushed.
        if (!o->activeInHierarchy_) continue;
        Activate(*o);
        auto& kids = o->transform().children();
        // Pushed in reverse so the first child is popped first: for children A and B the stack
        // takes B, then A, and A's whole subtree is handled before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

void World::MarkPersistent(SceneObject* object) {
    if (!object) return;
    // DestroyScene tests the flag on roots only, so a flag on a child would not keep it alive.
    if (object->transform().parent()) {
        Log::Warning("World", Str("only root objects can persist across scenes: \"", object->name(), "\""));
        return;
    }
    object->persistent_ = true;
}

// Marks the whole subtree without running hooks or freeing anything. Clearing the wants stops
// further updates at once, and lookups skip the marked objects although they still exist.
void World::MarkDestroyPending(SceneObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) {
        c->destroyPending_ = true;
        RefreshWants(*c);
    }
    ForgetQueriesMatching(o);
    for (Transform* child : o.transform().children()) MarkDestroyPending(*child->gameObject());
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->isDestroyPending()) return;
    // A delayed object is not marked yet, so it keeps updating and can still be destroyed sooner.
    // Called at time 10 with a delay of 2.5, it falls due at 12.5; if it is gone by then, the
    // empty handle is ignored.
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({Ref<SceneObject>(object), {}, time_.time() + delaySeconds});
        return;
    }
    MarkDestroyPending(*object);
    pendingDestroyObjects_.push_back(Ref<SceneObject>(object));
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || component->isDestroyPending()) return;
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({{}, Ref<Component>(component), time_.time() + delaySeconds});
        return;
    }
    component->destroyPending_ = true;
    RefreshWants(*component);
    ForgetQueriesMatching(*component);
    pendingDestroyComponents_.push_back(Ref<Component>(component));
}

// OnDisable comes before OnDestroy, and sequences are stopped after both, so one started by either
// hook ends too. The component itself is not freed here; the caller does that.
void World::ReleaseComponent(Component& c) {
    DeliverDisable(c);
    Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    sequences_.StopAllOwnedBy(&c);
    sequences_.CancelInvoke(&c, nullptr);
    componentWants_[c.worldIndex_] = 0;
    // The slot is emptied, not erased, so a walk by index in progress keeps its place.
    components_[c.worldIndex_] = nullptr;
    ++emptySlots_;
    needsCompact_ = true;
}

void World::DestroyImmediate(Component* component) {
    if (!component || !component->gameObject()) return;
    SceneObject& owner = *component->gameObject();
    component->destroyPending_ = true;
    RefreshWants(*component);
    ForgetQueriesMatching(*component);
    ReleaseComponent(*component);
    auto& list = owner.components_;
    // Looked up only after the hooks have run, since they may have added or removed components and
    // shifted the position.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);  // deletes it; its handles empty
}

void World::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    // There is no early return for an object already pending: one queued by Destroy may be deleted
    // now, and its queued handle is then skipped.
    MarkDestroyPending(*object);
    DestroyNow(*object);
}

void World::DestroyNow(SceneObject& o) {
    // Hooks first, for the whole subtree, then the objects go children first.
    std::vector<SceneObject*> subtree{&o};
    // The list grows while it is walked, so parents always stand before their children. Read
    // backwards, it gives the children-first order needed for deletion.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(t->gameObject());
    // Every component in the subtree gets OnDisable before the first OnDestroy, and nothing is
    // freed until all those hooks are done, so hooks can still reach each other's objects.
    for (SceneObject* s : subtree)
        for (size_t i = 0; i < s->components_.size(); ++i) DeliverDisable(*s->components_[i]);
    for (SceneObject* s : subtree)
        for (size_t i = 0; i < s->components_.size(); ++i) {
            Component& c = *s->components_[i];
            c.destroyPending_ = true;
            RefreshWants(c);
            Call(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    // OnDestroy may have parented new children under a dying object; they die with it.
    subtree.assign(1, &o);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(t->gameObject());
    // The parent survives, so its child list must lose this entry or it would point at a deleted
    // transform. The const_cast is needed because children() gives read-only access.
    if (o.transform().parent()) {
        auto& sib = const_cast<std::vector<Transform*>&>(o.transform().parent()->children());
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform()), sib.end());
        o.transform().parent_ = nullptr;
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* s = *it;
        // Needed again although marking did it once: a hook may have rebuilt an answer since, and
        // children parented late were not marked with the rest.
        ForgetQueriesMatching(*s);
        for (auto& c : s->components_) {
            sequences_.StopAllOwnedBy(c.get());
            sequences_.CancelInvoke(c.get(), nullptr);
            componentWants_[c->worldIndex_] = 0;
            components_[c->worldIndex_] = nullptr;
            ++emptySlots_;
        }
        // The children were deleted in earlier rounds of this loop, so these pointers are already
        // dead and must be gone before the destructor runs.
        s->transform().children_.clear();
        // Copied out first, because the reset deletes s.
        size_t index = s->worldIndex_;
        objects_[index].reset();  // runs ~SceneObject; its handles empty
        ++emptySlots_;
        --liveObjects_;
    }
    needsCompact_ = true;
}

void World::ReleaseDestroyed() {
    if (!timedDestroys_.empty()) {
        double now = time_.time();
        std::vector<TimedDestroy> due;
        // Moves the due entries to the back and keeps the order within both halves. At time 12.5,
        // an entry for 12.5 is due and one for 12.6 stays.
        auto it = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                        [&](const TimedDestroy& t) { return t.at > now; });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(timedDestroys_.end()));
        timedDestroys_.erase(it, timedDestroys_.end());
        for (auto& t : due) {
            // Without a delay this only marks and queues, so the loop below deletes the object in
            // the same call.
            if (t.object) Destroy(t.object.get());
            if (t.component) Destroy(t.component.get());
        }
    }
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // The list is moved out before it is walked, so hooks can queue more into the member
        // without disturbing the iteration. The clear then gives the moved-from vector a known
        // state.
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyImmediate(c);
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) DestroyNow(*o);
    }
    Compact();
}

void World::DestroyScene() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    // Handles instead of raw pointers, because the hooks of one root may destroy another before
    // its turn.
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (SceneObject* o = r.get()) DestroyImmediate(o);
    for (auto& t : timedDestroys_)
        if (t.object && !t.object->persistent()) t.object.reset();
    // Picks up whatever the OnDestroy hooks queued during the teardown.
    ReleaseDestroyed();
}

// Closes the gaps while keeping creation order, which the update walks and lookups rely on. With
// 6000 object slots and 10000 component slots it waits for 2000 empty ones: 1999 * 8 = 15992 is
// still below 16000. Until then needsCompact_ stays set.
void World::Compact() {
    if (!needsCompact_) return;
    // The walks skip empty slots; closing them up costs a pass over the whole city, so it waits
    // until an eighth of the slots are empty.
    if (emptySlots_ * 8 < objects_.size() + components_.size()) return;
    needsCompact_ = false;
    emptySlots_ = 0;
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r)
        if (objects_[r]) {
            objects_[r]->worldIndex_ = w;
            if (w != r) objects_[w] = std::move(objects_[r]);
            ++w;
        }
    objects_.resize(w);
    w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->worldIndex_ = w;
            // The wants byte moves with its component; otherwise RunDue would read another
            // component's flags.
            componentWants_[w] = componentWants_[r];
            components_[w++] = components_[r];
        }
    components_.resize(w);
    componentWants_.resize(w);
    std::erase_if(pendingStart_, [](const PendingStart& p) { return !p.component; });
}

// Keeps pendingStart_ sorted by instance id, with at most one entry per component. With ids 3, 7
// and 9 waiting, 5 goes in at index 1.
void World::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    const uint64_t id = c.instanceId();
    // Almost always the newest; a pooled component enabled again goes back to its place.
    auto at = pendingStart_.end();
    if (!pendingStart_.empty() && pendingStart_.back().id > id)
        at = std::upper_bound(pendingStart_.begin(), pendingStart_.end(), id,
                              [](uint64_t v, const PendingStart& p) { return v < p.id; });
    // Taken before the insert, which invalidates the iterator. If the cursor stands on index 2 and
    // an entry goes in at 1, the running entry moves to 3 and the cursor must follow, or it would
    // be visited again.
    const size_t index = static_cast<size_t>(at - pendingStart_.begin());
    pendingStart_.insert(at, {Ref<Component>(&c), id});
    // Enabled by a Start behind the one running: it waits for the next frame, as if already listed.
    if (startCursor_ != kNoStartCursor && index <= startCursor_) ++startCursor_;
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    const uint64_t frame = time_.frameCount();
    // Start runs in the frame after the component was added, once it is active and enabled. A
    // Start may enable others (those after it start in this pass) or add new ones (next frame).
    for (startCursor_ = 0; startCursor_ < pendingStart_.size(); ++startCursor_) {
        // This reference is good only until Start is called, since that hook may insert into the
        // list and reallocate it. All changes to the entry are therefore made first.
        PendingStart& entry = pendingStart_[startCursor_];
        Component* c = entry.component.get();
        if (!c) continue;
        if (c->started_) {
            c->startQueued_ = false;
            entry.component.reset();
            continue;
        }
        // Stays listed for a later pass: a component added in frame 10 can start in frame 11 at
        // the earliest.
        if (c->addedFrame_ >= frame || c->isDestroyPending()) continue;
        c->startQueued_ = false;
        entry.component.reset();
        if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the hook, so the component is due for the update walks that follow in this
        // frame, even if Start throws.
        c->started_ = true;
        RefreshWants(*c);
        Call(*c, "Start", [&] { c->Start(); });
    }
    // Outside a pass there is no running entry, so QueueStart must not shift the cursor.
    startCursor_ = kNoStartCursor;
    std::erase_if(pendingStart_, [](const PendingStart& p) { return !p.component; });
}

template <typename Hook>
void World::RunDue(uint8_t wantBit, const char* hookName, Hook hook) {
    // Fixed at the start: components that hooks add during the walk wait for the next one.
    const size_t count = components_.size();
    // Repeats wantBit in all eight bytes: 4 becomes 0x0404040404040404, so one AND tests eight
    // components.
    const uint64_t inAnyOfEight = 0x0101010101010101ull * wantBit;
    for (size_t i = 0; i < count; ++i) {
        // The city's components have nothing due: step over them eight at a time.
        while (i + 8 <= count) {
            uint64_t eight;
            // memcpy allows the read at any offset, since i need not be a multiple of eight after
            // a hit. With 20 idle components the walk jumps to 8, then 16, and checks the last
            // four singly.
            std::memcpy(&eight, componentWants_.data() + i, sizeof eight);
            if (eight & inAnyOfEight) break;
            i += 8;
        }
        if (i >= count) break;
        if (!(componentWants_[i] & wantBit)) continue;
        Component* c = components_[i];
        if (!c) continue;
        // The component has dropped this hook since its byte was written, so the byte is brought
        // up to date and later walks can skip it.
        if (!(c->wants_ & wantBit)) {
            RefreshWants(*c);
            continue;
        }
        if (!c->started_ || !c->enableCalled_ || c->isDestroyPending()) continue;
        Call(*c, hookName, [&] { hook(*c); });
    }
}

void World::RunFixedUpdates() {
    RunDue(Component::kWantsFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdates() {
    RunDue(Component::kWantsUpdate, "Update", [](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
    RunDue(Component::kWantsLateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// "Camp/Gate/Lamp" looks for an object named Camp and passes "Gate/Lamp" to its transform. If that
// object lacks the path, or its target is inactive, the search goes on to the next object named
// Camp.
SceneObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    // A path starts at a top-level object when one has that name; otherwise at any object of that
    // name, so groups nested in a level (a mission's markers) are found by their own path.
    for (bool rootsOnly : {true, false}) {
        for (auto& o : objects_) {
            if (!o || !o->activeInHierarchy() || o->isDestroyPending()) continue;
            if (slash == std::string_view::npos) {
                if (o->name() == nameOrPath) return o.get();
            } else if ((!rootsOnly || !o->transform().parent()) && o->name() == rootName) {
                Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
        // The first pass already compared a plain name with every object, nested ones included, so
        // a second would find nothing new.
        if (slash == std::string_view::npos) break;
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && o->activeInHierarchy() && !o->isDestroyPending() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && o->activeInHierarchy() && !o->isDestroyPending() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// Unlike the finders above, this includes inactive roots. They come in creation order, which
// WorldHash relies on for a repeatable digest.
std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->isDestroyPending()) out.push_back(o.get());
    return out;
}

}  // namespace rv
