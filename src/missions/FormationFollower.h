#pragma once
// A soldier that takes a captain's orders: flank along a route or suppress a point. The order is
// the soldier's tactical behaviour until it ends or the captain calls it off.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class BaseScript;
class FieldTable;
class FlankBehaviour;
class SuppressBehaviour;

class FormationFollower : public Component {
public:
    bool canAcceptCommands = true;
    bool canFlank = true;
    bool canSuppress = true;

    static void DescribeFields(FieldTable& f);

    // False for a soldier that is dead, gone or busy (staggered, dodging, vaulting).
    bool Available() const;
    void Flank(const std::vector<Vector3>& aRoute);
    void Suppress(const Vector3& aPoint);
    void EndOrders();
    bool flanking() const { return currentFlank_.alive(); }
    bool suppressing() const { return currentSuppress_.alive(); }

private:
    BaseScript* Brain() const;
    Ref<FlankBehaviour> currentFlank_;
    Ref<SuppressBehaviour> currentSuppress_;
};

}  // namespace rv
