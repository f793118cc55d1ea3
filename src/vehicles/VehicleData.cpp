/*
 * Lists the fields of a vehicle's record under the names by which the field table knows them.
 */
#include "vehicles/VehicleData.h"

namespace rv {

// A member without an Add here has no name in the table, as with vehicleDamageEffect, which refers
// to a live component. A new member that should be found by name needs its own Add.
void VehicleData::DescribeFields(FieldTable& f) {
    f.Add("type", &VehicleData::type)
        .Add("prefab", &VehicleData::prefab)
        .Add("typeSetting", &VehicleData::typeSetting)
        .Add("cameraSetting", &VehicleData::cameraSetting)
        .Add("score", &VehicleData::score)
        .Add("health", &VehicleData::health)
        .Add("maxHealth", &VehicleData::maxHealth)
        .Add("destroyed", &VehicleData::destroyed)
        .Add("canBeHurt", &VehicleData::canBeHurt)
        .Add("dynamic", &VehicleData::dynamic)
        .Add("mass", &VehicleData::mass)
        .Add("impact", &VehicleData::impact)
        .Add("explosion", &VehicleData::explosion)
        .Add("lifeTime", &VehicleData::lifeTime)
        .Add("damageEffect", &VehicleData::damageEffect)
        .Add("spawners", &VehicleData::spawners)
        .Add("pickUps", &VehicleData::pickUps);
}

}  // namespace rv
