/*
 * Ties CarData's members to the names under which a settings entry can supply them.
 */
#include "vehicles/CarData.h"

namespace rv {

void CarData::DescribeFields(FieldTable& f) {
    // The sound link is left out because CarUserController sets it at run time. Car replaces
    // maxSpeedInverse and mass after reading the entry, and recomputes both current speeds while
    // driving.
    f.Add("maxSpeed", &CarData::maxSpeed)
        .Add("maxSpeedInverse", &CarData::maxSpeedInverse)
        .Add("accelerationGain", &CarData::accelerationGain)
        .Add("decelerationGain", &CarData::decelerationGain)
        .Add("turnGain", &CarData::turnGain)
        .Add("drag", &CarData::drag)
        .Add("angularDrag", &CarData::angularDrag)
        .Add("grip", &CarData::grip)
        .Add("driftGrip", &CarData::driftGrip)
        .Add("strength", &CarData::strength)
        .Add("damping", &CarData::damping)
        .Add("hoverOffset", &CarData::hoverOffset)
        .Add("mass", &CarData::mass)
        .Add("maxWheelTurn", &CarData::maxWheelTurn)
        .Add("currentSpeed", &CarData::currentSpeed)
        .Add("currentSpeedPerc", &CarData::currentSpeedPerc)
        .Add("soundSet", &CarData::soundSet);
}

}  // namespace rv
