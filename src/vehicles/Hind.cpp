/*
 * Registers Hind as a component kind; its behaviour is inherited from Apache.
 */
#include "vehicles/Hind.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(Hind);

}  // namespace rv
