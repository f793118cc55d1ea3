/*
 * Holds the RV_COMPONENT_KIND line for the Light component.
 */
#include "platform/render/Light.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(Light);

}  // namespace rv
