/*
 * Keeps an object's own active flag beside the effective one that also depends on its ancestors,
 * and owns its components. A change of flag or parent ends in RefreshActiveInHierarchy, which
 * informs the world and walks down the tree. Components enter through Attach, whether made by type
 * or by kind name, and messages reach them in the order they were added.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace rv {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Warning("SceneObject", Str("layer ", layer, " is outside 0-31 on \"", name_, "\"; kept ", layer_));
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // An unchanged result ends the walk, since the descendants depend on this flag: switching on
    // an object below an inactive parent runs no hooks.
    if (now == activeInHierarchy_) return;
    // Stored before the children are visited, as each of them reads its parent's flag.
    activeInHierarchy_ = now;
    world_->OnActiveInHierarchyChanged(*this);
    if (now) {
        world_->Activate(*this);
        // A hook may have switched this object off again.
        if (!activeInHierarchy_) return;
    } else {
        world_->Deactivate(*this);
    }
    // Children copied: hooks may re-parent.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* c : kids) c->gameObject()->RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
    world_->OnParentChanged();
    // Gaining a parent drops the persistent mark; moving back to the root does not restore it.
    if (persistent_ && transform_.parent()) persistent_ = false;
    RefreshActiveInHierarchy();
}

const ComponentType* SceneObject::ComponentTypeOf(const std::type_info& type) {
    return ComponentRegistry::Global().FindByType(type);
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType* type) {
    Component& c = *component;
    // Owner and type are set before the world hears of the component, so both can be used from
    // there. The reference stays good after the move below, as only the owning pointer changes
    // hands.
    c.owner_ = this;
    c.type_ = type;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

Component* SceneObject::AddComponent(std::string_view kind) {
    const ComponentType* type = ComponentRegistry::Global().Find(kind);
    if (!type) {
        Log::Error("SceneObject", Str("unknown component kind \"", kind, "\" on \"", name_, "\""));
        return nullptr;
    }
    std::unique_ptr<Component> c = type->create();
    Component* raw = c.get();
    Attach(std::move(c), type);
    return raw;
}

int SceneObject::SendMessage(std::string_view message, const std::any& argument) {
    int handled = 0;
    // By index: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // A component waiting for its end-of-frame release gets no more messages.
        if (c->isDestroyPending()) continue;
        if (c->OnMessage(message, argument)) ++handled;
    }
    return handled;
}

int SceneObject::BroadcastMessage(std::string_view message, const std::any& argument) {
    int handled = SendMessage(message, argument);
    // Listed after this object's own handlers ran, so children they add are reached too.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* c : kids) handled += c->gameObject()->BroadcastMessage(message, argument);
    return handled;
}

}  // namespace rv
