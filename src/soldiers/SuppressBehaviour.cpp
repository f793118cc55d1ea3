/*
 * Makes the behaviour known to the component registry; its AICycle does nothing.
 */
#include "soldiers/SuppressBehaviour.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(SuppressBehaviour);

}  // namespace rv
