#pragma once
// Owns every scene object of a run, the time, the random source, the timed sequences and the
// frame-loop systems. Objects marked persistent survive scene changes.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/WorldSystem.h"
#include "platform/time/SequenceScheduler.h"
#include "platform/time/Time.h"

namespace rv {

class Resources;

// What a run has to say for itself when it ends (printed by headless runs).
struct RunReport {
    // What the game adds to the summary line, in the order first set (e.g. "mission" "3").
    std::vector<std::pair<std::string, std::string>> fields;
    std::string outcome = "none";
    bool quitRequested = false;  // the game asked the host to stop
    // Why start-up or a scene failed; the process then exits non-zero. Empty while all is well.
    std::string error;
    // Stops the run with `why` as its error (the first one is kept).
    void Fail(const std::string& why) {
        if (error.empty()) error = why;
        quitRequested = true;
    }
    void Set(const std::string& name, const std::string& value) {
        for (auto& field : fields) {
            if (field.first == name) {
                field.second = value;
                return;
            }
        }
        fields.emplace_back(name, value);
    }
    // The value set under `name`, or "" when none was.
    std::string Get(const std::string& name) const {
        for (const auto& field : fields)
            if (field.first == name) return field.second;
        return "";
    }
};

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SequenceScheduler& sequences() { return sequences_; }
    RunReport& runReport() { return runReport_; }
    // Content lookup; set by the host (tests may leave it unset).
    Resources* resources() const { return resources_; }
    void SetResources(Resources* resources) { resources_ = resources; }

    // --- objects -------------------------------------------------------------------------------
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame, or after `delaySeconds` of game time.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    // Now, hooks included. For pools stripping behaviours and for scene teardown; never on a
    // component from inside its own hook.
    void DestroyImmediate(Component* component);
    void DestroyImmediate(SceneObject* object);
    // Keeps a root object (and its children) across scene changes.
    void MarkPersistent(SceneObject* object);

    // Active objects only; "A/B" finds child B of root A, or of any A when no root has that name.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> RootObjects() const;
    // Active objects in creation order, each one's components in their order. Answers are kept per
    // queried type and dropped when a component that matches it is added, destroyed or switched
    // on or off with its object, so the city's thousands of objects are not walked every frame.
    template <typename T>
    T* FindObjectOfType() const {
        const std::vector<void*>& found = Query<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    // The kept answer itself, for loops that run every frame: no copy, no allocation. The loop's
    // body must not add, destroy or switch on or off any component of type T (that drops the
    // answer under the loop); where it might, use FindObjectsOfType.
    template <typename T>
    class TypeView {
    public:
        class Iterator {
        public:
            explicit Iterator(std::vector<void*>::const_iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return at_ != o.at_; }

        private:
            std::vector<void*>::const_iterator at_;
        };
        explicit TypeView(const std::vector<void*>& found) : found_(&found) {}
        Iterator begin() const { return Iterator(found_->begin()); }
        Iterator end() const { return Iterator(found_->end()); }
        size_t size() const { return found_->size(); }

    private:
        const std::vector<void*>* found_;
    };
    template <typename T>
    TypeView<T> ObjectsOfType() const {
        return TypeView<T>(Query<T>());
    }
    // The first one `accepts` takes, read straight from the kept answer: `accepts` must not add,
    // remove or switch components.
    template <typename T, typename Accepts>
    T* FindObjectOfType(Accepts&& accepts) const {
        for (void* p : Query<T>())
            if (accepts(static_cast<T*>(p))) return static_cast<T*>(p);
        return nullptr;
    }
    // The same into a list the caller keeps from frame to frame, so asking costs no allocation.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        const std::vector<void*>& found = Query<T>();
        out.clear();
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
    }
    size_t objectCount() const { return liveObjects_; }

    // Lifecycle hooks are held while a template is being built, then delivered in one pass.
    void SuspendLifecycle() { ++suspended_; }
    void ResumeLifecycle(SceneObject* builtRoot);
    bool lifecycleSuspended() const { return suspended_ > 0; }

    // --- systems -------------------------------------------------------------------------------
    template <typename T, typename... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(s));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<WorldSystem>>& systems() const { return systems_; }

    // --- frame phases, called in order by FrameLoop ---------------------------------------------
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void ReleaseDestroyed();
    // Destroys every object not marked persistent (scene teardown).
    void DestroyScene();

    // Called by SceneObject and Component.
    void OnComponentAttached(Component& c);
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);

    // Called by SceneObject when an object's activeInHierarchy flips.
    void OnActiveInHierarchyChanged(SceneObject& o);
    // Called by SceneObject when an object moves under another parent.
    void OnParentChanged() { ++hierarchyVersion_; }

    // Goes up whenever an object is created, moved under another parent or switched on or off
    // in the hierarchy, or gains a component: a caller that walks a hierarchy for what it holds
    // may skip the walk while this stays the same.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    // One queried type's answer; valid until a component it matches changes standing.
    struct TypeQuery {
        bool (*matches)(Component*) = nullptr;
        bool valid = false;
        std::vector<void*> found;  // each a T*, stored untyped
    };
    template <typename T>
    const std::vector<void*>& Query() const {
        TypeQuery& q = typeQueries_[std::type_index(typeid(T))];
        if (!q.valid) {
            q.matches = [](Component* c) { return ComponentCast<T>(c) != nullptr; };
            q.found.clear();
            for (auto& o : objects_)
                if (o && o->activeInHierarchy() && !o->isDestroyPending()) {
                    for (auto& c : o->components())
                        if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyPending()) q.found.push_back(t);
                }
            q.valid = true;
        }
        return q.found;
    }
    void ForgetQueriesMatching(Component& c);
    void ForgetQueriesMatching(SceneObject& o);
    void MarkDestroyPending(SceneObject& o);
    void DestroyNow(SceneObject& o);
    void ReleaseComponent(Component& c);
    void Compact();
    template <typename Hook>
    void Call(Component& c, const char* hookName, Hook hook);
    // Calls the hook of every component that has it due (wantBit), in creation order.
    template <typename Hook>
    void RunDue(uint8_t wantBit, const char* hookName, Hook hook);

    Time time_;
    Random random_;
    SequenceScheduler sequences_;
    Resources* resources_ = nullptr;
    RunReport runReport_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null slots until compacted
    std::vector<Component*> components_;                // creation order; null slots until compacted
    // Which hooks each component of components_ is due, kept beside it so the update walks skip
    // without touching them the city's many hook-less components and the pooled ones switched
    // off or not yet started: none until it has started and while it is disabled or dying. Kept
    // at each of those changes; for a hook it drops for good (the base version ran) it only lags.
    std::vector<uint8_t> componentWants_;
    void RefreshWants(Component& c);
    // Enabled components still waiting for Start, in creation order (instance ids). A component
    // switched off before its Start leaves the list and comes back when it is enabled again.
    struct PendingStart {
        Ref<Component> component;
        uint64_t id = 0;
    };
    void QueueStart(Component& c);
    std::vector<PendingStart> pendingStart_;
    static constexpr size_t kNoStartCursor = ~size_t{0};
    size_t startCursor_ = kNoStartCursor;  // the entry whose Start runs now
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    struct TimedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at = 0.0;
    };
    std::vector<TimedDestroy> timedDestroys_;
    size_t liveObjects_ = 0;
    bool needsCompact_ = false;
    size_t emptySlots_ = 0;  // null entries in objects_ and components_
    int suspended_ = 0;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    mutable std::unordered_map<std::type_index, TypeQuery> typeQueries_;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace rv
