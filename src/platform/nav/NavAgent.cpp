/*
 * Turns the game's calls into requests on the world's NavigationSystem and answers queries from
 * flags kept on the agent. OnEnable hands the agent to the system, and SetDestination refuses one
 * that is not registered. Placing, path requests, remaining distance and finishing a link are
 * delegated to the system, which is a friend and can reach the private state directly. The getters
 * build on one another: pathPending feeds hasPath, which in turn gates pathStatus and
 * ReachedDestination.
 */
#include "platform/nav/NavAgent.h"

#include "DetourCrowd.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(NavAgent);

void NavAgent::DescribeFields(FieldTable& f) {
    f.Add("speed", &NavAgent::speed)
        .Add("angularSpeed", &NavAgent::angularSpeed)
        .Add("acceleration", &NavAgent::acceleration)
        .Add("stoppingDistance", &NavAgent::stoppingDistance)
        .Add("radius", &NavAgent::radius)
        .Add("height", &NavAgent::height)
        .Add("baseOffset", &NavAgent::baseOffset)
        .Add("autoBraking", &NavAgent::autoBraking)
        .Add("updateRotation", &NavAgent::updateRotation)
        .Add("autoTraverseOffMeshLink", &NavAgent::autoTraverseOffMeshLink)
        .Add("obstacleAvoidance", &NavAgent::obstacleAvoidance);
}

NavigationSystem* NavAgent::system() const { return world().GetSystem<NavigationSystem>(); }

void NavAgent::OnEnable() {
    NavigationSystem* nav = system();
    if (!nav) {
        Log::Error("NavAgent", Str("\"", gameObject()->name(), "\": this world has no navigation system"));
        return;
    }
    nav->Register(*this);
}

void NavAgent::OnDisable() {
    if (NavigationSystem* nav = system()) nav->Unregister(*this);
    // A switched-off agent forgets its path; switched on again it starts where its object stands.
    ClearPath();
    velocity_ = Vector3::zero();
}

// Resets the path flags only. destination_, onLink_ and crowdIndex_ keep their values, so
// destination() still returns the old target and means something only while hasDestination() is
// true.
void NavAgent::ClearPath() {
    hasDestination_ = false;
    destinationWaitsForMesh_ = false;
    requestOpen_ = false;
    continuation_ = false;
    resolved_ = false;
    status_ = NavPathStatus::Invalid;
    arrived_ = false;
    arrivedExactly_ = false;
    linkDestinationChanged_ = false;
    remainingFrame_ = ~0ull;
}

bool NavAgent::SetDestination(const Vector3& target) {
    NavigationSystem* nav = system();
    if (!isActiveAndEnabled() || !nav || !registered_) {
        Log::Warning("NavAgent", Str("\"", gameObject()->name(), "\": SetDestination on an agent that is switched off"));
        return false;
    }
    if (!nav->mesh()) {
        // The scene's mesh is not built yet: the request waits for it.
        ClearPath();
        // Set after ClearPath, which would wipe both flags; from here pathPending() is true for as
        // long as the agent stays enabled.
        hasDestination_ = true;
        destinationWaitsForMesh_ = true;
        destination_ = target;
        return true;
    }
    // The lookup wants a point on the mesh, so the offset is taken off: a transform at y = 3 with
    // baseOffset 1 is placed from y = 2.
    if (!isOnNavMesh() && !nav->Place(*this, transform().position() - Vector3{0.0f, baseOffset, 0.0f})) return false;
    // Request gets no target argument, so the new one is stored first and the old one put back on
    // refusal.
    const Vector3 previous = destination_;
    destination_ = target;
    if (!nav->Request(*this, false)) {
        destination_ = previous;
        return false;
    }
    hasDestination_ = true;
    destinationWaitsForMesh_ = false;
    return true;
}

void NavAgent::ResetPath() {
    ClearPath();
    NavigationSystem* nav = system();
    // Clearing the flags does not reach the crowd; a zero velocity request replaces the target it
    // was steering to.
    if (nav && crowdIndex_ >= 0 && nav->crowd_) {
        const float zero[3] = {0, 0, 0};
        nav->crowd_->requestMoveVelocity(crowdIndex_, zero);
    }
}

bool NavAgent::pathPending() const {
    if (!isActiveAndEnabled() || !hasDestination_) return false;
    return destinationWaitsForMesh_ || (requestOpen_ && !continuation_);
}

bool NavAgent::hasPath() const {
    // onLink_ can stand in for resolved_, so an agent in the middle of a crossing still reports a
    // path.
    return isActiveAndEnabled() && isOnNavMesh() && hasDestination_ && !pathPending() && (resolved_ || onLink_);
}

NavPathStatus NavAgent::pathStatus() const { return hasPath() ? status_ : NavPathStatus::Invalid; }

float NavAgent::remainingDistance() const {
    NavigationSystem* nav = system();
    if (!isActiveAndEnabled() || !nav || pathPending()) return kInfinity;
    return nav->Remaining(*this);
}

bool NavAgent::ReachedDestination() const {
    // A negative stopping distance counts as 0, since no distance could ever be below it.
    return hasPath() && remainingDistance() <= std::max(stoppingDistance, 0.0f);
}

bool NavAgent::Warp(const Vector3& position) {
    NavigationSystem* nav = system();
    if (!isActiveAndEnabled() || !nav || !nav->mesh()) return false;
    if (!nav->Place(*this, position)) return false;
    // The result is ignored: the warp counts as done once the agent is placed.
    if (hasDestination_ && !destinationWaitsForMesh_) nav->Request(*this, true);
    return true;
}

NavLinkState NavAgent::currentOffMeshLink() const {
    NavLinkState s;
    if (!onLink_) return s;
    s.valid = true;
    s.start = linkStart_;
    s.end = linkEnd_;
    s.link = link_;
    return s;
}

bool NavAgent::CompleteOffMeshLink() {
    NavigationSystem* nav = system();
    return nav && nav->FinishLink(*this);
}

}  // namespace rv
