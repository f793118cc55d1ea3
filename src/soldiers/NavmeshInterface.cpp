/*
 * Stands between the soldier's scripts and its NavAgent, so callers need not test for a missing or
 * disabled agent. Initialize has to run first: until then setters do nothing and queries return
 * their fallback values.
 */
#include "soldiers/NavmeshInterface.h"

#include "platform/nav/NavAgent.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(NavmeshInterface);

void NavmeshInterface::Initialize() {
    if (agent_) return;
    NavAgent* a = gameObject()->GetComponent<NavAgent>();
    if (!a) a = gameObject()->AddComponent<NavAgent>();
    agent_ = Ref<NavAgent>(a);
}

void NavmeshInterface::SetDestination(const Vector3& destination) {
    // A destination given while the agent is off is dropped, not kept for later, so the caller
    // must send it again.
    if (NavAgent* a = agent_.get(); a && a->enabled()) a->SetDestination(destination);
}

void NavmeshInterface::SetSpeed(float speed) {
    // Unlike the destination, speed is written even while the agent is off; stopping distance and
    // acceleration behave the same way.
    if (NavAgent* a = agent_.get()) a->speed = speed;
}

float NavmeshInterface::speed() const { return agent_ ? agent_->speed : 0.0f; }

// False can also mean that the agent is missing or off, so it does not prove that a path is ready.
bool NavmeshInterface::PathPending() const { return agent_ && agent_->enabled() && agent_->pathPending(); }

bool NavmeshInterface::HasPath() const { return agent_ && agent_->enabled() && agent_->hasPath(); }

bool NavmeshInterface::PathPartial() const { return agent_ && agent_->enabled() && agent_->isPathPartial(); }

float NavmeshInterface::RemainingDistance() const {
    // Infinity keeps a missing or disabled agent from looking as if it had arrived, which 0 would
    // do in tests for a short remaining distance.
    return agent_ && agent_->enabled() ? agent_->remainingDistance() : NavAgent::kInfinity;
}

bool NavmeshInterface::ReachedDestination() const { return agent_ && agent_->enabled() && agent_->ReachedDestination(); }

bool NavmeshInterface::OnLink() const { return agent_ && agent_->enabled() && agent_->isOnOffMeshLink(); }

void NavmeshInterface::CompleteLink() {
    if (NavAgent* a = agent_.get(); a && a->isOnOffMeshLink()) a->CompleteOffMeshLink();
}

float NavmeshInterface::stoppingDistance() const { return agent_ ? agent_->stoppingDistance : 0.0f; }

void NavmeshInterface::SetStoppingDistance(float distance) {
    if (NavAgent* a = agent_.get()) a->stoppingDistance = distance;
}

float NavmeshInterface::acceleration() const { return agent_ ? agent_->acceleration : 0.0f; }

void NavmeshInterface::SetAcceleration(float acceleration) {
    if (NavAgent* a = agent_.get()) a->acceleration = acceleration;
}

bool NavmeshInterface::enabled() const { return agent_ && agent_->enabled(); }

void NavmeshInterface::SetAgentEnabled(bool on) {
    if (NavAgent* a = agent_.get()) a->SetEnabled(on);
}

}  // namespace rv
