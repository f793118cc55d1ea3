/*
 * Maps each content key to the record member of the same name, so a parser given this table can
 * fill a DestructibleData; a member left out here could not be set from content through it.
 */
#include "combat/DestructibleData.h"

namespace rv {

void DestructibleData::DescribeFields(FieldTable& f) {
    f.Add("type", &DestructibleData::type)
        .Add("destroyed", &DestructibleData::destroyed)
        .Add("health", &DestructibleData::health)
        .Add("score", &DestructibleData::score)
        .Add("dynamic", &DestructibleData::dynamic)
        .Add("mass", &DestructibleData::mass)
        .Add("impact", &DestructibleData::impact)
        .Add("explosion", &DestructibleData::explosion)
        .Add("lifetime", &DestructibleData::lifetime)
        .Add("spawners", &DestructibleData::spawners)
        .Add("pickUps", &DestructibleData::pickUps)
        .Add("reParent", &DestructibleData::reParent);
}

}  // namespace rv
