#pragma once
// A soldier's grenade: held in the hand until thrown at a point on a 45-degree arc (or dropped),
// it warns the soldiers near where it lands and explodes after its fuse.
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

struct Collision;
class Rigidbody;

class GrenadeScript : public Component {
public:
    float timeTilExplode = 3.0f;
    std::string explosion;  // template path
    Vector3 target;
    float warningRadius = 7.0f;
    float timeUntilWarningCanBeGiven = 1.0f;
    bool hasTarget = false;
    int layerMask = 0;
    bool warned = false;
    bool canBeWarnedYet = false;
    float runAwayBuffer = 3.0f;
    int targetId = 0;
    // Shortest flight time of a throw: a point as high above as it is far cannot be reached at 45
    // degrees, and the plain formula would divide by zero there.
    static constexpr float kMinFlightTime = 0.2f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void SetTarget(const Vector3& position);
    void DropGrenade();
    // Flight time and launch speed of a 45-degree throw over horizontal distance d rising by delta.
    static float FlightTime(float d, float delta, float gravityY);
    static float LaunchSpeed(float d, float delta, float gravityY);
    void WarnNearby();
    void Explode();

private:
    Rigidbody* body() const;
    bool fuseRunning_ = false;
    float fuse_ = 0.0f;
    float warnTimer_ = -1.0f;
    bool exploded_ = false;
};

}  // namespace rv
