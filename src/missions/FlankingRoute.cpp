/*
 * Registers the route component and exposes its points as the field "route".
 */
#include "missions/FlankingRoute.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"

namespace rv {

RV_COMPONENT_KIND(FlankingRoute);

void FlankingRoute::DescribeFields(FieldTable& f) { f.Add("route", &FlankingRoute::route); }

}  // namespace rv
