#pragma once
// An object that walks the navigation mesh: it is given a destination, plans a path, steers
// through the crowd with avoidance, and its transform follows (position always, rotation toward
// its velocity when `updateRotation` is on). The crowd moves it once per frame after every Update.
//
// What the game reads: pathPending from SetDestination until the path is known; hasPath and
// pathStatus (Complete or Partial) once it is; remainingDistance along the whole path (infinite
// while unknown, 0 on arrival within kArrivalTolerance); arrival at stoppingDistance. Off-mesh
// links are crossed by the agent itself when autoTraverseOffMeshLink is on, otherwise it waits on
// the link until the game calls CompleteOffMeshLink().
#include <cstdint>
#include <limits>

#include "platform/nav/NavPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class NavigationSystem;
class OffMeshLink;

// The link an agent stands on.
struct NavLinkState {
    bool valid = false;
    Vector3 start;
    Vector3 end;
    Ref<OffMeshLink> link;  // empty when the link object is gone
};

class NavAgent : public Component {
public:
    static constexpr float kArrivalTolerance = 0.1f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static void DescribeFields(FieldTable& fields);

    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second, when turning toward the velocity
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform sits this far above the mesh
    bool autoBraking = true;  // slow down so as to stop at the stopping distance
    bool updateRotation = true;
    bool autoTraverseOffMeshLink = true;
    bool obstacleAvoidance = true;

    // --- destination and path -------------------------------------------------------------------
    // Plans toward the mesh point nearest to `target`. False when no mesh point lies near it or
    // the agent is switched off. Before the mesh exists the request waits for it.
    bool SetDestination(const Vector3& target);
    bool hasDestination() const { return hasDestination_; }
    Vector3 destination() const { return destination_; }
    // Drops the destination and the path; the agent comes to a halt.
    void ResetPath();
    bool pathPending() const;
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    bool isPathPartial() const { return pathStatus() == NavPathStatus::Partial; }
    float remainingDistance() const;
    // Switched on, nothing pending and no farther than the stopping distance from the end.
    bool ReachedDestination() const;

    // Holds the agent in place without dropping its path.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    Vector3 velocity() const { return velocity_; }
    // The agent stands on the mesh (or on a link) and the crowd moves it.
    bool isOnNavMesh() const { return crowdIndex_ >= 0 || onLink_; }
    // Moves the agent to the mesh point nearest to `position` (keeping its destination).
    bool Warp(const Vector3& position);

    // --- off-mesh links -------------------------------------------------------------------------
    bool isOnOffMeshLink() const { return onLink_; }
    NavLinkState currentOffMeshLink() const;
    // Puts the agent at the far end of the link it stands on and lets it walk on. False when it
    // is on no link.
    bool CompleteOffMeshLink();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system() const;
    void ClearPath();

    // Crowd slot, or -1 while not in the crowd (unplaced, on a link, or switched off).
    int crowdIndex_ = -1;
    bool registered_ = false;
    bool warnedUnplaced_ = false;
    Vector3 position_;     // on the mesh
    Vector3 lastWritten_;  // what this agent last wrote into the transform
    Vector3 velocity_;
    bool stopped_ = false;

    bool hasDestination_ = false;
    bool destinationWaitsForMesh_ = false;
    Vector3 destination_;
    bool requestOpen_ = false;   // sent to the crowd, not yet answered
    bool continuation_ = false;  // the open request continues a path (warp, link): no pending state
    bool resolved_ = false;      // a path is known
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool arrived_ = false;
    bool arrivedExactly_ = false;
    Vector3 pathEnd_;

    bool onLink_ = false;
    bool linkByCrowd_ = false;  // the crowd itself started the crossing (see NavigationSystem)
    bool linkAtStart_ = false;
    bool linkDestinationChanged_ = false;
    Vector3 linkStart_, linkEnd_;
    float restAfterLink_ = 0.0f;
    Ref<OffMeshLink> link_;

    mutable uint64_t remainingFrame_ = ~0ull;
    mutable float remaining_ = kInfinity;
};

}  // namespace rv
