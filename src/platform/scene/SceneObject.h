#pragma once
// A named object in the world: active flag, layer, tag, transform and components.
// Created and destroyed only through World so the lifecycle hooks run in order.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Transform.h"

namespace rv {

class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and Awake on first activation) down the hierarchy.
    void SetActive(bool active);
    bool persistent() const { return persistent_; }

    // --- components ----------------------------------------------------------------------------
    template <typename T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        std::unique_ptr<Component> c = Component::Make<T>();
        T* raw = static_cast<T*>(c.get());
        Attach(std::move(c), ComponentTypeOf(typeid(T)));
        return raw;
    }
    // By registered kind name; null (with a log line) for an unknown kind.
    Component* AddComponent(std::string_view kind);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Adds this object's components of type T to `out` (kept by a caller that asks every frame).
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyPending()) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps; `out` is emptied first.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a named message to every component of this object; returns how many handled it.
    int SendMessage(std::string_view message, const std::any& argument = {});
    // Delivers to this object and every descendant.
    int BroadcastMessage(std::string_view message, const std::any& argument = {});

private:
    friend class World;
    friend class Transform;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (includeInactive || activeInHierarchy_) AppendComponents(out);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren(out, includeInactive);
    }
    static const ComponentType* ComponentTypeOf(const std::type_info& type);
    void Attach(std::unique_ptr<Component> component, const ComponentType* type);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    size_t worldIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rv
