/*
 * Registers HindUserController as a component kind; its behaviour comes from ApacheUserController.
 */
#include "vehicles/HindUserController.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(HindUserController);

}  // namespace rv
