/*
 * Routes a component's requests to its owner and world: enable changes go through the world's
 * delivery calls, timed work through its sequences. The accessors and the invoke calls use owner_
 * unchecked, so they need an attached component; SetEnabled, isActiveAndEnabled and StartSequence
 * allow for a missing owner.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }
Random& Component::random() const { return owner_->world().random(); }

const char* Component::typeName() const { return type_ ? type_->name.c_str() : "Component"; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored, so a change made while the object is inactive or the
    // lifecycle is suspended is remembered, but no hook runs here.
    if (!owner_ || !owner_->activeInHierarchy() || world().lifecycleSuspended()) return;
    if (enabled) {
        // Awake comes before the enable delivery. Its flag is set first, so toggling the component
        // from inside Awake can't run it again.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        world().DeliverEnable(*this);
    } else {
        world().DeliverDisable(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // enabled_ is not tested, so a disabled component on an active object can still start a
    // sequence.
    if (!owner_ || !owner_->activeInHierarchy() || isDestroyPending()) {
        // A switched-off object cannot run sequences; the frame is freed unstarted.
        return {};
    }
    return world().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { world().sequences().Stop(handle); }
void Component::StopAllSequences() { world().sequences().StopAllOwnedBy(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    world().sequences().Invoke(*this, name, delaySeconds, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    world().sequences().Invoke(*this, name, delaySeconds, repeatSeconds, std::move(call));
}

// The name goes by pointer so that the overload without a name can pass null.
void Component::CancelInvoke(const std::string& name) { world().sequences().CancelInvoke(this, &name); }
void Component::CancelInvoke() { world().sequences().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().sequences().IsInvoking(this, name); }

}  // namespace rv
