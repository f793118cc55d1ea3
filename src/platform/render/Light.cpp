/*
 * Registers Light as a component; its data lives in the header.
 */
#include "platform/render/Light.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_REGISTER_COMPONENT(Light);

}  // namespace rv
