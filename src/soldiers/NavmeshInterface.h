#pragma once
// The soldier's hold on its navigation agent: what the brain and its behaviours ask of it.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rv {

class NavAgent;

class NavmeshInterface : public Component {
public:
    // Takes the object's agent, adding one when there is none.
    void Initialize();
    NavAgent* agent() const { return agent_.get(); }

    void SetDestination(const Vector3& destination);
    void SetSpeed(float speed);
    float speed() const;
    bool PathPending() const;
    bool HasPath() const;
    bool PathPartial() const;
    float RemainingDistance() const;
    // Switched on, nothing pending and within the stopping distance of the end.
    bool ReachedDestination() const;
    bool OnLink() const;
    void CompleteLink();
    float stoppingDistance() const;
    void SetStoppingDistance(float distance);
    float acceleration() const;
    void SetAcceleration(float acceleration);
    bool enabled() const;
    // Off keeps the soldier where it stands; on puts the agent back on the mesh under it.
    void SetAgentEnabled(bool on);

private:
    Ref<NavAgent> agent_;
};

}  // namespace rv
