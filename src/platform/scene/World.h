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
    int mission = 0;
    std::string outcome = "none";
    bool quitRequested = false;  // the game asked the host to stop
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
    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->isDestroyPending())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->isDestroyPending())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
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

private:
    void MarkDestroyPending(SceneObject& o);
    void DestroyNow(SceneObject& o);
    void ReleaseComponent(Component& c);
    void Compact();
    template <typename Hook>
    void Call(Component& c, const char* hookName, Hook hook);

    Time time_;
    Random random_;
    SequenceScheduler sequences_;
    Resources* resources_ = nullptr;
    RunReport runReport_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null slots until compacted
    std::vector<Component*> components_;                // creation order; null slots until compacted
    std::vector<Ref<Component>> pendingStart_;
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
    int suspended_ = 0;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
};

}  // namespace rv
