#pragma once
// Base of every behaviour attached to a scene object. The world calls the hooks in the frame order
// written down in app/FrameLoop.cpp; a hook a kind does not override costs nothing per frame.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace rv {

class SceneObject;
class Transform;
class World;
class Time;
class Random;
struct ComponentType;
// Physics types, defined by the physics layer.
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    Random& random() const;

    // Kind name from the component registry ("Component" for unregistered kinds).
    const char* typeName() const;
    const ComponentType* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // --- hooks -------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wants_ &= ~kWantsUpdate; }
    virtual void FixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void LateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnApplicationPause(bool) {}
    // Named message delivery (SendMessage); return true when the name was handled.
    virtual bool OnMessage(std::string_view, const std::any&) { return false; }

    // Which trigger and collision callbacks this component's kind overrides (kCollisionEnter...),
    // read from the type when it is made, so the physics layer builds and sends contacts only to
    // components that read them. Components made some other way are taken to handle them all.
    static constexpr uint8_t kCollisionEnter = 1, kCollisionStay = 2, kCollisionExit = 4, kTriggerEnter = 8,
                             kTriggerStay = 16, kTriggerExit = 32, kAllPhysicsHooks = 63;
    uint8_t physicsHooks() const { return physicsHooks_; }
    template <typename T>
    static constexpr uint8_t PhysicsHooksOf() {
        // A hook counts as handled unless T reaches this class's own version (a hook made
        // private by an override cannot be named here, so it counts as handled too).
        using CollisionHook = void (Component::*)(const Collision&);
        using TriggerHook = void (Component::*)(Collider&);
        uint8_t hooks = kAllPhysicsHooks;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>; }) hooks &= ~kCollisionEnter;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>; }) hooks &= ~kCollisionStay;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>; }) hooks &= ~kCollisionExit;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>; }) hooks &= ~kTriggerEnter;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>; }) hooks &= ~kTriggerStay;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>; }) hooks &= ~kTriggerExit;
        return hooks;
    }
    template <typename T>
    static std::unique_ptr<Component> Make() {
        auto c = std::make_unique<T>();
        c->physicsHooks_ = PhysicsHooksOf<T>();
        return c;
    }

    // --- timed sequences and delayed calls (owned by this component, die with it) -------------
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

private:
    friend class World;
    friend class SceneObject;
    friend class ComponentRegistry;
    static constexpr uint8_t kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4;

    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool startQueued_ = false;   // in the world's list of components waiting for Start
    uint8_t wants_ = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate;
    uint8_t physicsHooks_ = kAllPhysicsHooks;
    uint64_t addedFrame_ = 0;
    size_t worldIndex_ = 0;
};

}  // namespace rv
